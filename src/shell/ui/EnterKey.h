#pragma once

#include <QObject>

#include <functional>

class QAbstractButton;
class QWidget;

// One Enter rule for every screen. In a field Enter moves on to the next field, as Tab does; on the last
// field it presses the screen's default button (when the screen offers none at the moment, it moves on as
// Tab does), and on a button it presses that button. An open list keeps its Enter to itself, and a key
// filter never sees Enter as a typed character. Owned by the screen.
class EnterKey : public QObject {
    Q_OBJECT
  public:
    using DefaultButton = std::function<QAbstractButton*()>;
    // A field whose dynamic property of this name is true answers Enter itself (a folder typed and entered).
    static constexpr const char* kOwnsEnter = "ownsEnter";

    static EnterKey* install(QWidget& screen, DefaultButton defaultButton);

    // Whether the widget is one the user types or chooses a value in (not a button, a grid or a label).
    static bool isField(const QWidget& widget);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    EnterKey(QWidget& screen, DefaultButton defaultButton);

    // Enter on the focused widget; false when it is not the screen's.
    bool press(QWidget& focused);
    // The widget Tab would reach from the focused one, inside the screen.
    QWidget* nextInTabOrder(QWidget& focused) const;

    QWidget& m_screen;
    DefaultButton m_default;
};
