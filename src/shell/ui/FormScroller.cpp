#include "shell/ui/FormScroller.h"

#include <QApplication>
#include <QEvent>

namespace {

// The least a form that does not fit asks for: enough to show a control and the scroll bars.
constexpr QSize kLeastCramped{240, 160};

}  // namespace

FormScroller::FormScroller(QWidget* parent) : QScrollArea(parent) {
    setObjectName(QStringLiteral("formScroller"));
    setFrameShape(QFrame::NoFrame);
    // Not a stop of its own in the Tab order: the controls inside it are.
    setFocusPolicy(Qt::NoFocus);
    setWidgetResizable(true);
    viewport()->setAutoFillBackground(false);
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (now && widget() && widget()->isAncestorOf(now))
            ensureWidgetVisible(now);
    });
}

void FormScroller::take(QWidget& form) {
    setWidget(&form);
    form.setAutoFillBackground(false);
    updateGeometry();
}

QSize FormScroller::sizeHint() const {
    return widget() ? widget()->sizeHint() : QScrollArea::sizeHint();
}

QSize FormScroller::minimumSizeHint() const {
    return widget() ? widget()->minimumSizeHint().boundedTo(kLeastCramped) : QScrollArea::minimumSizeHint();
}

bool FormScroller::eventFilter(QObject* watched, QEvent* event) {
    // The form grows when a field's contents do: the window that holds the scroller hears of it, as it would
    // of a form laid out on it directly.
    if (watched == widget() && event->type() == QEvent::LayoutRequest)
        updateGeometry();
    return QScrollArea::eventFilter(watched, event);
}
