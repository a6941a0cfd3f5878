#include "support/PdfText.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

QStringList pdfPages(const QString& path) {
    // Set LEY_REPORT_PDF_DIR to keep a copy of every checked PDF for a look at the pages.
    const QString keep = qEnvironmentVariable("LEY_REPORT_PDF_DIR");
    if (!keep.isEmpty()) {
        const QString copy = QDir(keep).filePath(QFileInfo(path).fileName());
        QFile::remove(copy);
        QFile::copy(path, copy);
    }
    QProcess process;
    process.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return {};
    // Compatibility forms undo the ligatures (ﬁ) that the fonts draw.
    QStringList pages = QString::fromUtf8(process.readAllStandardOutput())
                            .normalized(QString::NormalizationForm_KC)
                            .split(QLatin1Char('\f'));
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}
