#pragma once

#include <QObject>

class Messages;
class QLineEdit;

// Makes a text field accept digits only: any other typed character is dropped and the warning
// "Este campo permite únicamente el ingreso de números." is shown. Owned by the field.
class DigitsOnlyFilter : public QObject {
    Q_OBJECT
  public:
    static DigitsOnlyFilter* install(QLineEdit& field, Messages& messages);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    DigitsOnlyFilter(QLineEdit& field, Messages& messages);

    Messages& m_messages;
};
