#pragma once

#include <QScrollArea>

// Holds a screen's form on a display too small for it: the screen may shrink to the display and the form
// scrolls, bringing each control that takes the focus into view, so that no control is cut off.
class FormScroller : public QScrollArea {
  public:
    explicit FormScroller(QWidget* parent);

    // Takes the form to scroll.
    void take(QWidget& form);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
