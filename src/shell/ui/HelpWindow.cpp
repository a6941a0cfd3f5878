/*
 * Builds a top-level help window with two buttons above a text browser: Contenido loads the
 * contents page through showPage, and Atrás steps the browser back. showPage turns a page name
 * into a file of the program folder through MainWindowHelp::pathOf and loads the first candidate
 * that exists.
 */
#include "shell/ui/HelpWindow.h"

#include "mainwindow/MainWindowHelp.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

#include <utility>

HelpWindow::HelpWindow(QString programFolder, QWidget* parent)
    : QWidget(parent, Qt::Window), m_programFolder(std::move(programFolder)) {
    setObjectName(QStringLiteral("HelpWindow"));
    setWindowTitle(QStringLiteral("Ayuda de Ley 48217 - Ganancias"));
    // The window deletes itself when closed, so a pointer kept to it must not be used after the
    // close.
    setAttribute(Qt::WA_DeleteOnClose);
    resize(760, 560);

    auto* contents = new QPushButton(QStringLiteral("&Contenido"), this);
    contents->setObjectName(QStringLiteral("cmdContenido"));
    auto* back = new QPushButton(QStringLiteral("&Atrás"), this);
    back->setObjectName(QStringLiteral("cmdAtras"));
    // There is no history before a second page is shown; from then on backwardAvailable keeps the
    // button in step with the browser.
    back->setEnabled(false);
    m_browser = new QTextBrowser(this);
    m_browser->setObjectName(QStringLiteral("txtAyuda"));
    m_browser->setOpenExternalLinks(true);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(contents);
    buttons->addWidget(back);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(m_browser);

    connect(contents, &QPushButton::clicked, this,
            [this] { showPage(QString::fromLatin1(MainWindowHelp::ContentsPage)); });
    connect(back, &QPushButton::clicked, m_browser, &QTextBrowser::backward);
    connect(m_browser, &QTextBrowser::backwardAvailable, back, &QPushButton::setEnabled);
}

bool HelpWindow::showPage(const QString& page) {
    // The asked page is tried first and the contents page second; asking for the contents page
    // itself just checks the same file twice.
    for (const QString& candidate : {page, QString::fromLatin1(MainWindowHelp::ContentsPage)}) {
        const QString file = MainWindowHelp::pathOf(m_programFolder, candidate);
        if (QFileInfo(file).isFile()) {
            // Each page set here joins the browser's history, which is what enables Atrás.
            m_browser->setSource(QUrl::fromLocalFile(file));
            return true;
        }
    }
    // When neither file exists the page already shown stays.
    return false;
}

QString HelpWindow::currentFile() const {
    // Before any page the source is an empty URL, whose local file is an empty string.
    return m_browser->source().toLocalFile();
}
