/*
 * Builds the program's file and folder pickers on Qt's non-native dialog, whose file list gets a
 * delegate that rewrites the last-change column in Argentine Spanish. openFile and existingFolder
 * each build a dialog on the stack, pass it through inSpanish, set its file mode and hand it to
 * chosen, which runs it modally and turns a cancel into an empty string.
 */
#include "shell/ui/FileDialogs.h"

#include <QFileInfo>
#include <QFileSystemModel>
#include <QLocale>
#include <QStyledItemDelegate>

namespace {

// The file list's column of the last change.
constexpr int kModifiedColumn = 3;

// Qt's file list writes dates in the system's language; this writes them in Spanish of Argentina.
class SpanishDates : public QStyledItemDelegate {
  public:
    using QStyledItemDelegate::QStyledItemDelegate;

  protected:
    // The base call fills the whole option first, so only the date column's text is replaced and
    // the cell's other looks stay as the base delegate made them.
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        if (index.column() != kModifiedColumn)
            return;
        // The time is read again from the file through its path rather than parsed from the shown
        // text; an empty path keeps the base text.
        const QString path = index.data(QFileSystemModel::FilePathRole).toString();
        if (!path.isEmpty())
            option->text = QLocale(QLocale::Spanish, QLocale::Argentina)
                               .toString(QFileInfo(path).lastModified(), QLocale::ShortFormat);
    }
};

QString chosen(QFileDialog& dialog) {
    // A cancel and an accept with nothing selected both give an empty string, so callers test
    // emptiness alone.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().first();
}

}  // namespace

void FileDialogs::inSpanish(QFileDialog& dialog) {
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    // The dialog is the delegate's parent, so the delegate is deleted with it.
    dialog.setItemDelegate(new SpanishDates(&dialog));
}

QString FileDialogs::openFile(QWidget* parent, const QString& caption, const QString& folder,
                              const QString& filters, QString* selectedFilter, QFileDialog::Options options) {
    QFileDialog dialog(parent, caption, folder, filters);
    // setOptions replaces every option, so it must come before inSpanish; in the other order the
    // caller's options would clear DontUseNativeDialog.
    dialog.setOptions(options);
    inSpanish(dialog);
    dialog.setFileMode(QFileDialog::ExistingFile);
    if (selectedFilter && !selectedFilter->isEmpty())
        dialog.selectNameFilter(*selectedFilter);
    const QString file = chosen(dialog);
    // The chosen filter is written back only when a file was chosen; a cancel leaves the caller's
    // value as it was.
    if (selectedFilter && !file.isEmpty())
        *selectedFilter = dialog.selectedNameFilter();
    return file;
}

QString FileDialogs::existingFolder(QWidget* parent, const QString& caption, const QString& folder) {
    QFileDialog dialog(parent, caption, folder);
    inSpanish(dialog);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    return chosen(dialog);
}
