#include "shell/ui/AccessKeys.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAction>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QSet>
#include <QTextDocument>

namespace {

bool isEntryField(const QWidget* widget) {
    return widget && widget->focusPolicy() != Qt::NoFocus &&
           (qobject_cast<const QLineEdit*>(widget) || qobject_cast<const QComboBox*>(widget) ||
            qobject_cast<const QPlainTextEdit*>(widget) || qobject_cast<const QAbstractSpinBox*>(widget));
}

// The widget of a layout cell, or the first widget of a row of fields laid out in it.
QWidget* widgetIn(QLayoutItem* item) {
    if (!item)
        return nullptr;
    if (item->widget())
        return item->widget();
    QLayout* inner = item->layout();
    for (int i = 0; inner && i < inner->count(); ++i) {
        if (QWidget* widget = inner->itemAt(i)->widget())
            return widget;
    }
    return nullptr;
}

// The widget right after the label in the layout that holds it: the next cell of its grid row, or the next
// item of its box.
QWidget* fieldBeside(QLabel& label) {
    const QWidget* parent = label.parentWidget();
    if (!parent)
        return nullptr;
    for (QLayout* layout : parent->findChildren<QLayout*>()) {
        const int at = layout->indexOf(&label);
        if (at < 0)
            continue;
        if (auto* grid = qobject_cast<QGridLayout*>(layout)) {
            int row = 0, column = 0, rows = 0, columns = 0;
            grid->getItemPosition(at, &row, &column, &rows, &columns);
            return widgetIn(grid->itemAtPosition(row, column + columns));
        }
        return widgetIn(layout->itemAt(at + 1));
    }
    return nullptr;
}

// A grid or list edited or chosen from in place takes a key only from a label made its buddy: a caption
// that merely stands above a grid names the grid's contents, not a field.
bool takesKey(QLabel& label) {
    const QWidget* buddy = label.buddy();
    if (buddy && buddy->focusPolicy() != Qt::NoFocus && qobject_cast<const QAbstractItemView*>(buddy))
        return true;
    return isEntryField(buddy ? buddy : fieldBeside(label));
}

// A label waiting for its key, and the place in its caption of the letter it has so far.
struct Candidate {
    QLabel* label;
    QWidget* field;
    QString caption;
    qsizetype at = -1;
};

// Gives each candidate a letter of its caption that no other control uses. A candidate whose free letters
// are all held by earlier labels takes one of them when the holder can move to another letter of its own
// caption, so that every label that can have a key gets one.
class KeyChoice {
  public:
    KeyChoice(QList<Candidate>& candidates, const QSet<QChar>& used)
        : m_candidates(candidates), m_used(used) {}

    void choose() {
        for (qsizetype i = 0; i < m_candidates.size(); ++i) {
            QSet<QChar> tried;
            take(i, tried);
        }
    }

  private:
    bool free(QChar letter) const { return letter.isLetter() && !m_used.contains(letter); }

    void give(qsizetype index, qsizetype at, QChar letter) {
        m_holders[letter] = index;
        m_candidates[index].at = at;
    }

    bool take(qsizetype index, QSet<QChar>& tried) {
        const QString& caption = m_candidates.at(index).caption;
        // A letter nobody holds, first; only then one whose holder can move.
        for (qsizetype i = 0; i < caption.size(); ++i) {
            const QChar letter = caption.at(i).toCaseFolded();
            if (free(letter) && !m_holders.contains(letter)) {
                give(index, i, letter);
                return true;
            }
        }
        for (qsizetype i = 0; i < caption.size(); ++i) {
            const QChar letter = caption.at(i).toCaseFolded();
            if (!free(letter) || tried.contains(letter))
                continue;
            tried << letter;
            if (take(m_holders.value(letter), tried)) {
                give(index, i, letter);
                return true;
            }
        }
        return false;
    }

    QList<Candidate>& m_candidates;
    const QSet<QChar>& m_used;
    QHash<QChar, qsizetype> m_holders;
};

}  // namespace

namespace {

// Where in the caption the free letter is: a word's first letter first, then any letter; -1 when none is.
qsizetype freeLetterAt(const QString& caption, const QSet<QChar>& used) {
    for (bool wordStart : {true, false}) {
        for (qsizetype i = 0; i < caption.size(); ++i) {
            const QChar letter = caption.at(i).toCaseFolded();
            const bool starts = i == 0 || !caption.at(i - 1).isLetterOrNumber();
            if (letter.isLetter() && letter.unicode() < 128 && !used.contains(letter) &&
                (starts || !wordStart))
                return i;
        }
    }
    return -1;
}

}  // namespace

void AccessKeys::assignMenu(QMenu& menu) {
    QSet<QChar> used;
    for (const QAction* item : menu.actions())
        used << AccessKeys::keyOf(item->text());
    used.remove(QChar());
    for (QAction* item : menu.actions()) {
        if (QMenu* submenu = item->menu())
            assignMenu(*submenu);
        const QString caption = item->text();
        if (item->isSeparator() || caption.contains(QLatin1Char('&')))
            continue;
        const qsizetype at = freeLetterAt(caption, used);
        if (at < 0)
            continue;
        used << caption.at(at).toCaseFolded();
        item->setText(caption.left(at) + QLatin1Char('&') + caption.mid(at));
    }
}

QChar AccessKeys::keyOf(const QString& caption) {
    for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
        if (caption.at(i) != QLatin1Char('&'))
            continue;
        if (caption.at(i + 1) != QLatin1Char('&'))
            return caption.at(i + 1).toCaseFolded();
        ++i;
    }
    return {};
}

void AccessKeys::assign(QWidget& screen) {
    QSet<QChar> used;
    for (const QAbstractButton* button : screen.findChildren<QAbstractButton*>())
        used << AccessKeys::keyOf(button->text());
    for (const QGroupBox* frame : screen.findChildren<QGroupBox*>())
        used << AccessKeys::keyOf(frame->title());
    for (const QLabel* label : screen.findChildren<QLabel*>())
        used << AccessKeys::keyOf(label->text());
    // A screen inside the main window shares the keys of its menu.
    for (const QMenuBar* menu : screen.window()->findChildren<QMenuBar*>()) {
        for (const QAction* item : menu->actions())
            used << AccessKeys::keyOf(item->text());
    }
    used.remove(QChar());
    QList<Candidate> candidates;
    for (QLabel* label : screen.findChildren<QLabel*>()) {
        if (!AccessKeys::keyOf(label->text()).isNull())
            continue;
        if (takesKey(*label) && !Qt::mightBeRichText(label->text()))
            candidates.append({label, label->buddy() ? label->buddy() : fieldBeside(*label), label->text()});
    }
    KeyChoice(candidates, used).choose();
    for (const Candidate& candidate : candidates) {
        if (candidate.at < 0)
            continue;
        QString before = candidate.caption.left(candidate.at);
        QString after = candidate.caption.mid(candidate.at);
        // A plain "&" of the caption stays a character.
        before.replace(QStringLiteral("&"), QStringLiteral("&&"));
        after.replace(QStringLiteral("&"), QStringLiteral("&&"));
        candidate.label->setText(before + QLatin1Char('&') + after);
        candidate.label->setBuddy(candidate.field);
    }
}
