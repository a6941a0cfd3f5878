#pragma once

#include <QObject>

class QLineEdit;
class QWidget;

// Selects the whole text of a text field whenever the user moves the focus into it (SeleccionoTexto); a field
// that gets the focus back when its window does (after a message box) keeps its caret.
class SelectOnFocus : public QObject {
    Q_OBJECT
  public:
    // Watches every text field of the form that exists now (CuitBox and DateBox included). Owned by the form.
    static SelectOnFocus* install(QWidget& form);

    void watch(QLineEdit& field);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    explicit SelectOnFocus(QWidget& form);
};
