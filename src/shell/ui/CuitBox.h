#pragma once

#include <QLineEdit>
#include <QPointer>
#include <functional>

class Messages;

// The box for typing a CUIT. Its value is the CUIT as 11 digits (with dashes when conseparador is set),
// or an empty text while fewer digits are typed. When the box loses the focus with an incomplete or
// refused CUIT it shows mensajeerr, if a messages interface was given; the screens check the value again.
class CuitBox : public QLineEdit {
    Q_OBJECT
    Q_PROPERTY(bool conseparador READ conseparador WRITE setConseparador)
    Q_PROPERTY(QString mensajeerr READ mensajeerr WRITE setMensajeerr)
    Q_PROPERTY(bool extpf READ extpf WRITE setExtpf)
    Q_PROPERTY(bool extpj READ extpj WRITE setExtpj)
  public:
    explicit CuitBox(QWidget* parent = nullptr);

    QString value() const;
    // A whole CUIT that the extra test refuses: the screens refuse to store it, with mensajeerr.
    bool refused() const;
    // Takes a CUIT with or without dashes; an empty text clears the box.
    void setValue(const QString& cuit);

    bool conseparador() const { return m_conseparador; }
    void setConseparador(bool on);
    QString mensajeerr() const { return m_mensajeerr; }
    void setMensajeerr(const QString& text) { m_mensajeerr = text; }
    // Kept for the screens that set them; they change nothing here.
    bool extpf() const { return m_extpf; }
    void setExtpf(bool on) { m_extpf = on; }
    bool extpj() const { return m_extpj; }
    void setExtpj(bool on) { m_extpj = on; }

    void setMessages(Messages* messages) { m_messages = messages; }
    // An extra test of a complete CUIT (for example the check digit); a refused CUIT shows mensajeerr.
    void setChecker(std::function<bool(const QString& digits)> checker) { m_checker = std::move(checker); }

  signals:
    void lostFocus();

  protected:
    void focusOutEvent(QFocusEvent* event) override;

  private:
    QString digits() const;
    bool acceptable() const;

    bool m_conseparador = false;
    QString m_mensajeerr;
    bool m_extpf = false;
    bool m_extpj = false;
    Messages* m_messages = nullptr;
    std::function<bool(const QString&)> m_checker;
};
