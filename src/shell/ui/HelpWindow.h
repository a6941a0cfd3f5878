#pragma once

#include <QWidget>

class QTextBrowser;

// The help viewer: the program's HTML help pages in a browser window with "Contenido" and "Atrás".
class HelpWindow : public QWidget {
    Q_OBJECT
  public:
    explicit HelpWindow(QString programFolder, QWidget* parent = nullptr);

    // Shows the page of the program folder's help folder, or the contents page when that page is not
    // installed. False when neither is there.
    bool showPage(const QString& page);
    // The file shown now (empty before the first page).
    QString currentFile() const;

    QTextBrowser* browser() const { return m_browser; }

  private:
    QString m_programFolder;
    QTextBrowser* m_browser = nullptr;
};
