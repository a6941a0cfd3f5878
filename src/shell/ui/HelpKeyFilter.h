#pragma once

#include <QObject>

#include <functional>

// F1 anywhere in the program: installed on the application, it hands the widget that received the key (the
// focused widget of the active window) to the help opener and swallows the key.
class HelpKeyFilter : public QObject {
    Q_OBJECT
  public:
    using Opener = std::function<void(QObject* receiver)>;

    explicit HelpKeyFilter(Opener opener, QObject* parent = nullptr);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    Opener m_opener;
};
