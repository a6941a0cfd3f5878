#include "platform/UserPreferences.h"

#include <QDir>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

// A file dialog opens where the user last took a file from for the same purpose, while that folder is there;
// otherwise at the user's documents, never at the root of the disk.
TEST(UserPreferences, AFileDialogStartsAtTheLastFolderUsedOrAtTheDocuments) {
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const QString fallback = QDir(documents).exists() ? documents : QDir::homePath();
    EXPECT_EQ(UserPreferences::startFolder(QStringLiteral("prueba")), fallback);

    auto last = std::make_unique<QTemporaryDir>();
    UserPreferences::setLastFolder(QStringLiteral("prueba"), last->path());
    EXPECT_EQ(UserPreferences::startFolder(QStringLiteral("prueba")), last->path());
    EXPECT_EQ(UserPreferences::startFolder(QStringLiteral("otra")), fallback) << "each purpose keeps its own";

    const QString gone = last->path();
    last.reset();
    EXPECT_EQ(UserPreferences::startFolder(QStringLiteral("prueba")), fallback) << gone.toStdString();
    UserPreferences::setLastFolder(QStringLiteral("prueba"), {});
}
