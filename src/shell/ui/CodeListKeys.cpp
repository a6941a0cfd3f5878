/*
 * Adds a keyboard search to a combo box of "code-description" entries while its popup is closed.
 * An event filter collects the printable keys typed within the keyboard input interval. It matches
 * them against codes first and descriptions second, then selects the match as if the user had
 * activated it. While several codes still begin with the typed text, the choice waits on a
 * single-shot timer; focus loss, Tab or Enter make it at once. A property on the list stops the
 * filter from being installed twice.
 */
#include "shell/ui/CodeListKeys.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QTimer>

namespace {

constexpr const char* kInstalled = "codeListKeys";

// The text before the first dash, trimmed; an entry without a dash is all code.
QString codeOf(const QString& entry) {
    const qsizetype dash = entry.indexOf(QLatin1Char('-'));
    return (dash < 0 ? entry : entry.left(dash)).trimmed();
}

QString descriptionOf(const QString& entry) {
    const qsizetype dash = entry.indexOf(QLatin1Char('-'));
    // An entry without a dash has no description and is found only by its code.
    return dash < 0 ? QString() : entry.mid(dash + 1);
}

// Letters compared without case or accents.
QString folded(const QString& text) {
    // Decomposition splits an accented letter into its base letter and a combining mark, which is
    // then removed: "Ñ" folds to "n".
    QString plain = text.normalized(QString::NormalizationForm_D);
    plain.removeIf([](QChar c) { return c.category() == QChar::Mark_NonSpacing; });
    return plain.toCaseFolded();
}

class Keys : public QObject {
  public:
    explicit Keys(QComboBox& list) : QObject(&list), m_list(list) {
        m_pending.setSingleShot(true);
        // When the wait ends, the first entry whose code begins with the typed text is chosen.
        connect(&m_pending, &QTimer::timeout, this, [this] { choose(firstByCode(m_typed)); });
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        // A choice still waiting for more keys is made before the focus leaves the list, so that what it
        // enables is there for Tab to reach, and no list changes after the user has left it.
        if (event->type() == QEvent::FocusOut) {
            settle();
            return false;
        }
        // While the popup is open, keys are left to the list.
        if (event->type() != QEvent::KeyPress || m_list.view()->isVisible())
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab || key->key() == Qt::Key_Return ||
            key->key() == Qt::Key_Enter) {
            settle();
            return false;
        }
        // Shortcut combinations go to the list untouched.
        if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
            return false;
        const QString text = key->text();
        if (text.isEmpty() || !text.at(0).isPrint())
            return false;
        // A pause longer than the keyboard input interval starts a new search; typing "1" then "2"
        // quickly searches "12".
        if (!m_sinceLast.isValid() || m_sinceLast.elapsed() > QApplication::keyboardInputInterval())
            m_typed.clear();
        m_sinceLast.start();
        m_typed += text;
        m_pending.stop();
        lookUp();
        // Consumed, so the combo box's own search does not also move the current entry.
        return true;
    }

  private:
    void settle() {
        if (!m_pending.isActive())
            return;
        m_pending.stop();
        choose(firstByCode(m_typed));
    }

    void lookUp() {
        const QString typed = folded(m_typed);
        int fitting = 0;
        for (int i = 0; i < m_list.count(); ++i) {
            const QString code = folded(codeOf(m_list.itemText(i)));
            // An exact code wins at once, even when longer codes also begin with it.
            if (code == typed) {
                choose(i);
                return;
            }
            if (code.startsWith(typed))
                ++fitting;
        }
        // One fitting code is chosen now, several wait for more keys, and none falls back to
        // descriptions. With codes 10 and 11, typing "1" fits both and waits; with codes 1, 10 and
        // 11 it matches 1 exactly.
        if (fitting == 1) {
            choose(firstByCode(m_typed));
        } else if (fitting > 1) {
            m_pending.start(QApplication::keyboardInputInterval());
        } else {
            choose(firstByDescription(typed));
        }
    }

    // An entry whose description begins with the text, else one that contains it.
    int firstByDescription(const QString& typed) const {
        for (const bool beginning : {true, false}) {
            for (int i = 0; i < m_list.count(); ++i) {
                const QString description = folded(descriptionOf(m_list.itemText(i))).trimmed();
                if (beginning ? description.startsWith(typed) : description.contains(typed))
                    return i;
            }
        }
        return -1;
    }

    int firstByCode(const QString& typed) const {
        for (int i = 0; i < m_list.count(); ++i) {
            if (folded(codeOf(m_list.itemText(i))).startsWith(folded(typed)))
                return i;
        }
        return -1;
    }

    // As the list's own keyboard search does: the entry becomes current and counts as chosen by the user.
    void choose(int index) {
        if (index < 0)
            return;
        m_list.setCurrentIndex(index);
        // setCurrentIndex alone emits only the index-change signals; emitting these makes handlers
        // connected to activated react as to a user's choice.
        emit m_list.activated(index);
        emit m_list.textActivated(m_list.itemText(index));
    }

    QComboBox& m_list;
    QString m_typed;
    QElapsedTimer m_sinceLast;
    QTimer m_pending;
};

}  // namespace

void CodeListKeys::install(QComboBox& list) {
    // A second install on the same list is ignored, so its keys are not handled twice.
    if (list.property(kInstalled).toBool())
        return;
    list.setProperty(kInstalled, true);
    // The filter is parented to the list and is deleted with it.
    list.installEventFilter(new Keys(list));
}
