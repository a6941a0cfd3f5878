#pragma once

#include <QChar>
#include <QObject>

class Messages;
class QLineEdit;
struct ContextoTrabajo;

// Applies TeclaDecimal to every key typed into an amount or percentage field: a refused key shows its
// message and changes nothing. Owned by the field.
class AmountFilter : public QObject {
    Q_OBJECT
  public:
    // Separators from the working context; decimals 0 means 2.
    static AmountFilter* install(QLineEdit& field, Messages& messages, const ContextoTrabajo& contexto,
                                 int decimals = 0);
    static AmountFilter* install(QLineEdit& field, Messages& messages, QChar separadorDecimal,
                                 QChar separadorMiles, int decimals = 0);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    AmountFilter(QLineEdit& field, Messages& messages, QChar separadorDecimal, QChar separadorMiles,
                 int decimals);

    QLineEdit& m_field;
    Messages& m_messages;
    QChar m_separadorDecimal;
    QChar m_separadorMiles;
    int m_decimals;
};
