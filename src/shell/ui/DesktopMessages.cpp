#include "shell/ui/DesktopMessages.h"

#include <QApplication>
#include <QGridLayout>
#include <QMessageBox>
#include <QSpacerItem>
#include <QTimer>

namespace {

QMessageBox::Icon iconOf(Messages::Icon icon) {
    switch (icon) {
        case Messages::Icon::Information:
            return QMessageBox::Information;
        case Messages::Icon::Warning:
            return QMessageBox::Warning;
        case Messages::Icon::Critical:
            return QMessageBox::Critical;
        case Messages::Icon::Question:
            return QMessageBox::Question;
        case Messages::Icon::None:
            break;
    }
    return QMessageBox::NoIcon;
}

QMessageBox::StandardButtons buttonsOf(Messages::Buttons buttons) {
    switch (buttons) {
        case Messages::Buttons::YesNo:
            return QMessageBox::Yes | QMessageBox::No;
        case Messages::Buttons::OkCancel:
            return QMessageBox::Ok | QMessageBox::Cancel;
        case Messages::Buttons::RetryCancel:
            return QMessageBox::Retry | QMessageBox::Cancel;
        case Messages::Buttons::Ok:
            break;
    }
    return QMessageBox::Ok;
}

QMessageBox::StandardButton buttonOf(Messages::Answer answer) {
    switch (answer) {
        case Messages::Answer::Yes:
            return QMessageBox::Yes;
        case Messages::Answer::No:
            return QMessageBox::No;
        case Messages::Answer::Cancel:
            return QMessageBox::Cancel;
        case Messages::Answer::Retry:
            return QMessageBox::Retry;
        case Messages::Answer::Ok:
            break;
    }
    return QMessageBox::Ok;
}

Messages::Answer answerOf(int button) {
    switch (button) {
        case QMessageBox::Yes:
            return Messages::Answer::Yes;
        case QMessageBox::No:
            return Messages::Answer::No;
        case QMessageBox::Cancel:
            return Messages::Answer::Cancel;
        case QMessageBox::Retry:
            return Messages::Answer::Retry;
        default:
            return Messages::Answer::Ok;
    }
}

// A box is no window to minimize or maximize, and it is wide enough for its whole caption in the title bar
// (which the window system draws in its own font, about the size of the application's bold one).
void shapeBox(QMessageBox& dialog) {
    dialog.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint);
    QFont titleFont = dialog.font();
    titleFont.setBold(true);
    constexpr int kTitleBarButtons = 120;
    const int wanted = QFontMetrics(titleFont).horizontalAdvance(dialog.windowTitle()) + kTitleBarButtons;
    if (auto* grid = qobject_cast<QGridLayout*>(dialog.layout()))
        grid->addItem(new QSpacerItem(wanted, 0, QSizePolicy::Minimum, QSizePolicy::Minimum),
                      grid->rowCount(), 0, 1, grid->columnCount());
}

// An error shown during a long operation must not leave the busy pointer on screen.
void restoreNormalCursor() {
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
}

}  // namespace

Messages::Answer DesktopMessages::present(const Box& box) {
    if (box.icon == Icon::Critical)
        restoreNormalCursor();
    QWidget* parent = m_parent ? m_parent.data() : QApplication::activeWindow();
    QMessageBox dialog(iconOf(box.icon), box.caption, box.text, buttonsOf(box.buttons), parent);
    shapeBox(dialog);
    // A box of its own (no window of the program shown yet, as at start-up) takes the keyboard at once.
    if (!parent)
        QTimer::singleShot(0, &dialog, [&dialog] {
            dialog.raise();
            dialog.activateWindow();
        });
    const QMessageBox::StandardButton preferred = buttonOf(box.defaultAnswer);
    if (dialog.standardButtons() & preferred)
        dialog.setDefaultButton(preferred);
    // A box asked during long work shows the normal pointer; the work's busy pointer comes back after it.
    const bool busy = QApplication::overrideCursor() != nullptr;
    if (busy)
        QApplication::setOverrideCursor(Qt::ArrowCursor);
    dialog.exec();
    if (busy)
        QApplication::restoreOverrideCursor();
    if (dialog.clickedButton() == nullptr)  // closed without a button: the box's safe answer
        return box.buttons == Buttons::Ok      ? Answer::Ok
               : box.buttons == Buttons::YesNo ? Answer::No
                                               : Answer::Cancel;
    return answerOf(dialog.standardButton(dialog.clickedButton()));
}
