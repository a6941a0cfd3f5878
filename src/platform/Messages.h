#pragma once

#include <QString>

// Every message box of the program goes through this interface: the desktop shows boxes, the batch tool
// prints, the tests record and answer from a script.
class Messages {
  public:
    enum class Icon { None, Information, Warning, Critical, Question };
    enum class Buttons { Ok, YesNo, OkCancel, RetryCancel };
    enum class Answer { Ok, Yes, No, Cancel, Retry };

    struct Box {
        Icon icon = Icon::None;
        QString caption;
        QString text;
        Buttons buttons = Buttons::Ok;
        Answer defaultAnswer = Answer::Ok;
    };

    static QString programTitle();

    virtual ~Messages() = default;

    void MuestroInformacion(const QString& text);
    void MuestroAdvertencia(const QString& text);
    // Adds an empty line and the help-desk sentence.
    void MuestroError(const QString& text);

    // An OK-only box with its own caption (the program title when empty).
    void show(Icon icon, const QString& caption, const QString& text);
    Answer ask(const Box& box);
    // A Yes/No question; true on Yes.
    bool askYesNo(const QString& caption, const QString& text, Icon icon = Icon::Question,
                  Answer defaultAnswer = Answer::Yes);

    void setHelpDesk(const QString& email, const QString& telephone);
    QString helpDeskSentence() const;

  protected:
    virtual Answer present(const Box& box) = 0;

  private:
    QString m_email;
    QString m_telephone;
};
