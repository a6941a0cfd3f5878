#pragma once

#include <QLineEdit>

class Messages;

// The box for typing a date as dd/mm/yyyy: digits only, the separators are placed while typing. Its value
// is the date as "dd/mm/yyyy", or an empty text while the date is incomplete or impossible. When the box
// loses the focus with such a date it shows mensajeerr, and with a date before fechamin mensajeerrmin,
// if a messages interface was given; the screens check the value again.
class DateBox : public QLineEdit {
    Q_OBJECT
    Q_PROPERTY(QString separador READ separador WRITE setSeparador)
    Q_PROPERTY(QString fechamin READ fechamin WRITE setFechamin)
    Q_PROPERTY(QString mensajeerrmin READ mensajeerrmin WRITE setMensajeerrmin)
    Q_PROPERTY(QString mensajeerr READ mensajeerr WRITE setMensajeerr)
  public:
    explicit DateBox(QWidget* parent = nullptr);

    QString value() const;
    // The text as typed, whole or not: the screens' rules tell an empty date from an impossible one.
    QString typed() const { return text(); }
    // Takes "dd/mm/yyyy" (or "ddmmyyyy"); an empty text clears the box.
    void setValue(const QString& fecha);

    QString separador() const { return m_separador; }
    void setSeparador(const QString& separador);
    QString fechamin() const { return m_fechamin; }
    void setFechamin(const QString& fecha) { m_fechamin = fecha; }
    QString mensajeerrmin() const { return m_mensajeerrmin; }
    void setMensajeerrmin(const QString& text) { m_mensajeerrmin = text; }
    QString mensajeerr() const { return m_mensajeerr; }
    void setMensajeerr(const QString& text) { m_mensajeerr = text; }

    void setMessages(Messages* messages) { m_messages = messages; }

  signals:
    void lostFocus();

  protected:
    void focusOutEvent(QFocusEvent* event) override;

  private:
    QChar separatorChar() const;
    bool belowMinimum() const;

    QString m_separador = QStringLiteral("/");
    QString m_fechamin;
    QString m_mensajeerrmin;
    QString m_mensajeerr = QStringLiteral("La fecha ingresada es inválida.");
    Messages* m_messages = nullptr;
};
