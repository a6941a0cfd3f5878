/*
 * Paints the program's button and logo pictures in code instead of loading image files. Each entry
 * of drawings() pairs a key with a function that paints on a transparent square pixmap of kSize in
 * fixed coordinates, which draw does not scale. The constructor paints every entry once and stores
 * the pixmaps under lowercased keys, so contains, pixmap and icon ignore the key's case. shared()
 * gives one instance built on first use, and keys() lists the keys as written, in table order.
 */
#include "shell/ui/ImageList.h"

#include <QPainter>
#include <QPainterPath>

#include <functional>

namespace {

using Drawing = std::function<void(QPainter&)>;

const QColor kGreen(0, 140, 60);
const QColor kRed(200, 30, 30);
const QColor kBlue(30, 80, 180);
const QColor kGray(90, 90, 90);
const QColor kTeal(0, 128, 128);

// Round caps and joins end thick short strokes, such as arrow wings and the check mark, in rounded
// tips instead of square corners.
QPen pen(const QColor& color, qreal width) {
    return QPen(color, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

void page(QPainter& p, const QRectF& r) {
    p.setPen(pen(kGray, 1.5));
    p.setBrush(Qt::white);
    p.drawRect(r);
    p.setPen(pen(kGray, 1));
    // Lines run every 4 pixels from 5 below the top while above bottom minus 2, inset 3 on each
    // side: for the sheet (4,6,16,22) the bottom is 28, so lines fall at 11, 15, 19 and 23, and 27
    // fails the test against 26.
    for (qreal y = r.top() + 5; y < r.bottom() - 2; y += 4)
        p.drawLine(QPointF(r.left() + 3, y), QPointF(r.right() - 3, y));
}

void arrow(QPainter& p, QPointF from, QPointF to, const QColor& color) {
    p.setPen(pen(color, 3));
    p.drawLine(from, to);
    // The line runs from the tip back towards the shaft, so each wing starts at the tip and is
    // swung 35 degrees either side of that backward direction, 7 pixels long.
    const QLineF line(to, from);
    QLineF wing = line;
    wing.setLength(7);
    wing.setAngle(line.angle() + 35);
    p.drawLine(wing);
    wing.setAngle(line.angle() - 35);
    p.drawLine(wing);
}

void cross(QPainter& p, const QRectF& r, const QColor& color, qreal width) {
    p.setPen(pen(color, width));
    p.drawLine(r.topLeft(), r.bottomRight());
    p.drawLine(r.topRight(), r.bottomLeft());
}

void trash(QPainter& p, const QRectF& r) {
    p.setPen(pen(kGray, 1.5));
    p.setBrush(QColor(220, 220, 220));
    p.drawRect(QRectF(r.left() + 2, r.top() + 4, r.width() - 4, r.height() - 4));
    p.drawLine(QPointF(r.left(), r.top() + 3), QPointF(r.right(), r.top() + 3));
    cross(p, r.adjusted(5, 8, -5, -3), kRed, 2);
}

// The blue square with its white top shutter is shared by backup and restore, which differ only in
// the arrow's direction and colour.
void disk(QPainter& p) {
    p.setPen(pen(kBlue.darker(), 1.5));
    p.setBrush(kBlue);
    p.drawRect(QRectF(5, 5, 22, 22));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(9, 5, 14, 8));
}

void label(QPainter& p, const QColor& background, const QString& text) {
    p.setPen(Qt::NoPen);
    p.setBrush(background);
    p.drawRoundedRect(QRectF(1, 6, 30, 20), 4, 4);
    p.setPen(Qt::white);
    QFont font = p.font();
    font.setBold(true);
    // Texts longer than three characters take 9-pixel type so they fit the 30-pixel badge: "ORVA"
    // gets 9, "lt" gets 12.
    font.setPixelSize(text.size() > 3 ? 9 : 12);
    p.setFont(font);
    p.drawText(QRectF(1, 6, 30, 20), Qt::AlignCenter, text);
}

const QList<QPair<QString, Drawing>>& drawings() {
    // Built on the first call and shared by the constructor and keys(); its order is the order
    // keys() returns.
    static const QList<QPair<QString, Drawing>> list = {
        {QStringLiteral("Agregar"),
         [](QPainter& p) {
             p.setPen(Qt::NoPen);
             p.setBrush(kGreen);
             p.drawEllipse(QRectF(3, 3, 26, 26));
             p.setPen(pen(Qt::white, 4));
             p.drawLine(QPointF(16, 9), QPointF(16, 23));
             p.drawLine(QPointF(9, 16), QPointF(23, 16));
         }},
        {QStringLiteral("Eliminar Todo"),
         [](QPainter& p) {
             trash(p, QRectF(1, 4, 16, 22));
             // The second can is drawn after the first, so it overlaps it.
             trash(p, QRectF(15, 6, 16, 22));
         }},
        {QStringLiteral("Exportar"),
         [](QPainter& p) {
             page(p, QRectF(4, 6, 16, 22));
             arrow(p, QPointF(12, 17), QPointF(29, 17), kBlue);
         }},
        {QStringLiteral("Modificar"),
         [](QPainter& p) {
             page(p, QRectF(4, 4, 18, 24));
             p.setPen(pen(QColor(230, 140, 0), 5));
             p.drawLine(QPointF(27, 7), QPointF(14, 22));
             p.setPen(pen(Qt::black, 2));
             p.drawPoint(QPointF(12, 25));
         }},
        {QStringLiteral("Eliminar"), [](QPainter& p) { trash(p, QRectF(7, 4, 18, 24)); }},
        {QStringLiteral("Imprimir"),
         [](QPainter& p) {
             page(p, QRectF(9, 3, 14, 12));
             p.setPen(pen(kGray, 1.5));
             p.setBrush(QColor(170, 170, 170));
             p.drawRoundedRect(QRectF(3, 13, 26, 11), 2, 2);
             // The output sheet is drawn last, over the printer's body.
             page(p, QRectF(8, 20, 16, 9));
         }},
        {QStringLiteral("Aceptar"),
         [](QPainter& p) {
             p.setPen(pen(kGreen, 5));
             p.drawPolyline(QPolygonF({QPointF(5, 17), QPointF(13, 25), QPointF(27, 7)}));
         }},
        {QStringLiteral("Cancelar"), [](QPainter& p) { cross(p, QRectF(7, 7, 18, 18), kRed, 5); }},
        {QStringLiteral("Salir"),
         [](QPainter& p) {
             p.setPen(pen(QColor(110, 70, 30), 1.5));
             p.setBrush(QColor(170, 110, 50));
             p.drawRect(QRectF(4, 3, 14, 26));
             arrow(p, QPointF(12, 16), QPointF(29, 16), kRed);
         }},
        {QStringLiteral("consultar"),
         [](QPainter& p) {
             p.setPen(pen(kGray, 3));
             p.setBrush(QColor(200, 230, 255));
             p.drawEllipse(QRectF(4, 4, 16, 16));
             p.setPen(pen(kGray, 5));
             p.drawLine(QPointF(18, 18), QPointF(27, 27));
         }},
        {QStringLiteral("detallar"),
         [](QPainter& p) {
             for (int row = 0; row < 4; ++row) {
                 const qreal y = 7 + row * 6;
                 p.setPen(pen(kBlue, 3));
                 p.drawPoint(QPointF(6, y));
                 p.setPen(pen(kGray, 2));
                 p.drawLine(QPointF(11, y), QPointF(27, y));
             }
         }},
        {QStringLiteral("Importar"),
         [](QPainter& p) {
             page(p, QRectF(12, 6, 16, 22));
             arrow(p, QPointF(2, 17), QPointF(20, 17), kGreen);
         }},
        {QStringLiteral("Copiar Declaración Jurada"),
         [](QPainter& p) {
             page(p, QRectF(4, 3, 16, 20));
             page(p, QRectF(12, 9, 16, 20));
         }},
        {QStringLiteral("Generar e Imprimir"),
         [](QPainter& p) {
             page(p, QRectF(5, 3, 18, 24));
             p.setPen(pen(kRed, 2));
             QFont font = p.font();
             font.setBold(true);
             font.setPixelSize(10);
             p.setFont(font);
             p.drawText(QRectF(5, 12, 18, 12), Qt::AlignCenter, QStringLiteral("DJ"));
             p.setPen(pen(kGreen, 3));
             p.drawLine(QPointF(23, 22), QPointF(29, 28));
         }},
        {QStringLiteral("backup"),
         [](QPainter& p) {
             disk(p);
             arrow(p, QPointF(16, 14), QPointF(16, 30), kGreen);
         }},
        {QStringLiteral("restore"),
         [](QPainter& p) {
             disk(p);
             arrow(p, QPointF(16, 30), QPointF(16, 14), kRed);
         }},
        {QStringLiteral("migrar"),
         [](QPainter& p) {
             arrow(p, QPointF(4, 11), QPointF(28, 11), kBlue);
             arrow(p, QPointF(28, 22), QPointF(4, 22), kGreen);
         }},
        {QStringLiteral("Logo"), [](QPainter& p) { label(p, kTeal, QStringLiteral("48217")); }},
        {QStringLiteral("Orva"), [](QPainter& p) { label(p, kBlue, QStringLiteral("ORVA")); }},
        {QStringLiteral("lt"), [](QPainter& p) { label(p, kGray, QStringLiteral("lt")); }},
    };
    return list;
}

QPixmap draw(const Drawing& drawing) {
    QPixmap pixmap(ImageList::kSize, ImageList::kSize);
    // A transparent fill lets the button show through wherever the drawing leaves the square
    // unpainted.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    drawing(painter);
    return pixmap;
}

}  // namespace

ImageList::ImageList() {
    // Keys are lowercased when stored; lookups lowercase theirs the same way.
    for (const auto& [key, drawing] : drawings())
        m_pixmaps.insert(key.toLower(), draw(drawing));
}

const ImageList& ImageList::shared() {
    static const ImageList list;
    return list;
}

QStringList ImageList::keys() {
    // The keys as written in the table, not lowercased.
    QStringList keys;
    for (const auto& entry : drawings())
        keys << entry.first;
    return keys;
}

bool ImageList::contains(const QString& key) const {
    return m_pixmaps.contains(key.toLower());
}

QPixmap ImageList::pixmap(const QString& key) const {
    // An unknown key yields a null pixmap.
    return m_pixmaps.value(key.toLower());
}

QIcon ImageList::icon(const QString& key) const {
    const QPixmap picture = pixmap(key);
    // A missing picture gives an empty QIcon rather than an icon around a null pixmap, so callers
    // can test isNull.
    return picture.isNull() ? QIcon() : QIcon(picture);
}
