#pragma once

#include <QHash>
#include <QIcon>
#include <QPixmap>
#include <QStringList>

// The pictures of all button bars, looked up by key (case-insensitively, as the original image list did).
// Drawn in code, so the program needs no picture files.
class ImageList {
  public:
    static constexpr int kSize = 32;

    ImageList();
    // The main window's image list, drawn on first use (needs the application object).
    static const ImageList& shared();

    // The twenty keys, in their order.
    static QStringList keys();

    bool contains(const QString& key) const;
    QPixmap pixmap(const QString& key) const;  // null when the key is missing
    QIcon icon(const QString& key) const;      // null when the key is missing

  private:
    QHash<QString, QPixmap> m_pixmaps;  // by lower-case key
};
