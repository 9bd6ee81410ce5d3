// Draws the program's pictures (logo, splash backgrounds, help pictures) into assets/.
// Build and run by hand when a picture changes:
//   g++ -std=c++20 -fPIC draw_pictures.cpp $(pkg-config --cflags --libs Qt6Gui Qt6Svg) -o /tmp/draw && /tmp/draw ASSETS_DIR
#include <QDir>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QSvgRenderer>
#include <cmath>
#include <functional>

namespace {

// Directory that every read and write is resolved against: icons, fonts and saved pictures. main
// sets it from the first argument, or "." without one, before anything is drawn.
QString root;
// Palette shared by all drawings, all opaque; helpers that need translucency copy a colour and
// change its alpha.
const QColor blue(0x52, 0xBE, 0xFF);
const QColor deepBlue(0x40, 0x93, 0xD2);
const QColor navy(0x16, 0x2A, 0x44);
const QColor yellow(0xFE, 0xDD, 0x69);
const QColor green(0x4C, 0xAF, 0x50);
const QColor red(0xF4, 0x43, 0x36);
const QColor ink(0x2B, 0x34, 0x40);
const QColor mist(0xE0, 0xEF, 0xFF);
const QColor line(0xD5, 0xE2, 0xF0);

// Sizes are set in pixels, so text scales with the painter like every other shape. The family is
// found only after main has registered the font file.
QFont capriola(int px)
{
    QFont f(QStringLiteral("Capriola"));
    f.setPixelSize(px);
    return f;
}

// Second face for labels and body text; bold is optional and off by default.
QFont abeezee(int px, bool bold = false)
{
    QFont f(QStringLiteral("ABeeZee"));
    f.setPixelSize(px);
    f.setBold(bold);
    return f;
}

// Renders the named SVG from root/icons into its own image, then tints it. SourceIn keeps the
// SVG's alpha but replaces every colour with c, so any colours in the SVG file are lost. The image
// has twice the pixels of r in drawing units, and drawImage scales it down into r.
void icon(QPainter &p, const QString &name, const QRectF &r, const QColor &c)
{
    // toSize rounds r's size, so a 52×52 rect gives a 104×104 image.
    QImage img(r.size().toSize() * 2, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, and SourceIn would tint whatever is there, so it starts
    // fully transparent.
    img.fill(Qt::transparent);
    {
        // The inner scope ends this painter before drawImage reads the image.
        QPainter ip(&img);
        ip.setRenderHint(QPainter::Antialiasing);
        QSvgRenderer(root + QStringLiteral("/icons/") + name + QStringLiteral(".svg")).render(&ip);
        // Composition is switched only after the SVG is drawn: the fill then colours just the
        // pixels the SVG covered.
        ip.setCompositionMode(QPainter::CompositionMode_SourceIn);
        ip.fillRect(img.rect(), c);
    }
    p.drawImage(r, img);
}

// Fills with any brush, so gradients work too. A 2-px border is stroked only when border has
// non-zero alpha, and the default transparent colour means no border. It leaves the brush at
// NoBrush, so callers that draw with setBrush afterwards must set it again, as listRow does.
void rounded(QPainter &p, const QRectF &r, qreal radius, const QBrush &fill, const QColor &border = Qt::transparent)
{
    QPainterPath path;
    path.addRoundedRect(r, radius, radius);
    p.fillPath(path, fill);
    if (border.alpha()) {
        p.setPen(QPen(border, 2));
        p.setBrush(Qt::NoBrush);
        p.drawPath(path);
        // The other helpers and draw's setup rely on NoPen, so shapes drawn with only a brush get
        // no outline.
        p.setPen(Qt::NoPen);
    }
}

// Six translucent layers sit under the box, the widest drawn first. Each grows by i and is shifted
// 4 px down, so the shadow falls below. With alpha 6 each, the layers add up toward the box edge.
// For i = 6 the layer spans 6 px wider on each side, from 2 px above the box to 10 px below it.
void shadowBox(QPainter &p, const QRectF &r, qreal radius, const QColor &fill)
{
    for (int i = 6; i > 0; --i)
        rounded(p, r.adjusted(-i, -i + 4, i, i + 4), radius + i, QColor(20, 40, 70, 6));
    rounded(p, r, radius, fill);
}

// The top band of a rounded box, in another colour.
void topBand(QPainter &p, const QRectF &r, qreal radius, qreal height, const QColor &c)
{
    QPainterPath box;
    box.addRoundedRect(r, radius, radius);
    // The clip to the rounded box keeps the band's top corners round while its lower edge stays
    // straight. save/restore stops the clip from spreading to later drawing.
    p.save();
    p.setClipPath(box);
    p.fillRect(QRectF(r.left(), r.top(), r.width(), height), c);
    p.restore();
}

// TextWordWrap is always added, so long strings wrap inside r. By default text is left-aligned and
// centred vertically. The pen is reset to NoPen afterwards for the same reason as in rounded.
void text(QPainter &p, const QRectF &r, const QString &t, const QFont &f, const QColor &c, int flags = Qt::AlignLeft | Qt::AlignVCenter)
{
    p.setFont(f);
    p.setPen(c);
    p.drawText(r, flags | Qt::TextWordWrap, t);
    p.setPen(Qt::NoPen);
}

// A pale diagonal gradient fills all of s. A yellow glow is painted over it, centred 90% across
// and 10% down, with a radius of 35% of the width, fading from alpha 90 to 0. For 1260×700 the
// glow is centred at (1134, 70) with radius 441.
void background(QPainter &p, const QSize &s)
{
    QLinearGradient g(0, 0, s.width(), s.height());
    g.setColorAt(0, QColor(0xEE, 0xF6, 0xFF));
    g.setColorAt(1, QColor(0xD6, 0xEA, 0xFF));
    p.fillRect(QRect(QPoint(), s), g);
    QRadialGradient glow(QPointF(s.width() * 0.9, s.height() * 0.1), s.width() * 0.35);
    glow.setColorAt(0, QColor(0xFE, 0xDD, 0x69, 90));
    glow.setColorAt(1, QColor(0xFE, 0xDD, 0x69, 0));
    p.fillRect(QRect(QPoint(), s), glow);
}

// A window of the app: title bar with dots and a title; returns the content area.
QRectF appWindow(QPainter &p, const QRectF &r, const QString &title)
{
    // The box has a 22-radius corner and a 64-px title band. The dots sit at x + 30, 52 and 74
    // with alpha 140, 110 and 80. The title's rect starts 110 in and is 220 narrower than r, so
    // the centred title stays clear of the dots.
    shadowBox(p, r, 22, Qt::white);
    topBand(p, r, 22, 64, deepBlue);
    for (int i = 0; i < 3; ++i) {
        p.setBrush(QColor(255, 255, 255, 140 - i * 30));
        p.drawEllipse(QPointF(r.left() + 30 + i * 22, r.top() + 32), 6, 6);
    }
    text(p, QRectF(r.left() + 110, r.top(), r.width() - 220, 64), title, capriola(26), Qt::white, Qt::AlignCenter);
    // The content area leaves the band plus a 26-px gap at the top, 36 px at each side and 30 px
    // at the bottom. For example, (200, 40, 860, 560) gives (236, 130, 788, 440).
    return r.adjusted(36, 90, -36, -30);
}

// The label takes a 26-px strip. The input box starts 30 px down, with a corner radius of half its
// height, so it is fully rounded. A 90-px field gives a 60-px box with radius 30. focus switches
// the border from line to blue.
void field(QPainter &p, const QRectF &r, const QString &label, const QString &value, bool focus = false)
{
    text(p, QRectF(r.left() + 6, r.top(), r.width(), 26), label, abeezee(19, true), ink);
    rounded(p, QRectF(r.left(), r.top() + 30, r.width(), r.height() - 30), (r.height() - 30) / 2, mist, focus ? blue : line);
    text(p, QRectF(r.left() + 22, r.top() + 30, r.width() - 40, r.height() - 30), value, abeezee(19), QColor(0x61, 0x61, 0x61));
}

// A horizontal gradient runs from c to c 15% darker, and the radius of half the height gives fully
// round ends.
void button(QPainter &p, const QRectF &r, const QString &label, const QColor &c = blue)
{
    QLinearGradient g(r.topLeft(), r.topRight());
    g.setColorAt(0, c);
    g.setColorAt(1, c.darker(115));
    rounded(p, r, r.height() / 2, g);
    text(p, r, label, capriola(22), Qt::white, Qt::AlignCenter);
}

void pill(QPainter &p, const QRectF &r, const QString &label, const QColor &c)
{
    // The background is c at alpha 40 of 255, and the label is c 20% darker so it reads on that
    // tint.
    QColor soft = c;
    soft.setAlpha(40);
    rounded(p, r, r.height() / 2, soft);
    text(p, r, label, abeezee(17, true), c.darker(120), Qt::AlignCenter);
}

// Fixed 42-px radius; the label is centred in the 84-px square around centre.
void badge(QPainter &p, const QPointF &centre, const QString &label, const QColor &c = yellow)
{
    p.setBrush(c);
    p.drawEllipse(centre, 42, 42);
    text(p, QRectF(centre.x() - 42, centre.y() - 42, 84, 84), label, capriola(38), navy, Qt::AlignCenter);
}

void caption(QPainter &p, const QSize &s, const QString &title)
{
    // A 60-px strip whose top is 92 px above the bottom, with 60-px margins. On a 700-px drawing
    // it spans y 608 to 668.
    text(p, QRectF(60, s.height() - 92, s.width() - 120, 60), title, capriola(34), navy, Qt::AlignLeft | Qt::AlignVCenter);
}

// The thumbnail square's side is the row height minus 24, and the icon is inset 8 px more on each
// side. A 92-px row gives a 68-px square and a 52-px icon. The name starts one row-height plus 6
// in and takes 45% of the width. The status pill is 180 wide and ends 20 px from the right.
void listRow(QPainter &p, const QRectF &r, const QString &name, const QString &status, const QColor &c)
{
    rounded(p, r, 18, QColor(0xF5, 0xF9, 0xFF), line);
    // rounded left NoBrush, so the brush is set again. The tint is c at alpha 60.
    p.setBrush(QColor(c.red(), c.green(), c.blue(), 60));
    p.drawRoundedRect(QRectF(r.left() + 14, r.top() + 12, r.height() - 24, r.height() - 24), 10, 10);
    icon(p, QStringLiteral("image"), QRectF(r.left() + 22, r.top() + 20, r.height() - 40, r.height() - 40), c.darker(130));
    text(p, QRectF(r.left() + r.height() + 6, r.top(), r.width() * 0.45, r.height()), name, abeezee(21, true), ink);
    pill(p, QRectF(r.right() - 200, r.center().y() - 18, 180, 36), status, c);
}

using Painter = std::function<void(QPainter &, const QSize &)>;

// The dashboard's onboarding cards show these at about a quarter of their area, at the start of
// every session: a copy drawn at half the size (sharp on a double-density screen there) decodes
// in a quarter of the time. Opaque, so stored without alpha.
const QStringList halfSizeCopies = {QStringLiteral("section/addApp1.png"), QStringLiteral("section/card_1.png"),
                                    QStringLiteral("section/completePayment.png"),
                                    QStringLiteral("section/verification.png")};

// The image has size × scale pixels, and the painter is scaled by the same factor, so paint
// functions always work in the units of size. At scale 0.5, wide gives 630×350 pixels. Areas
// nothing paints stay at alpha 0, and save's opacity test sees them.
QImage draw(const QSize &size, qreal scale, const Painter &paint)
{
    QImage img(size * scale, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.setPen(Qt::NoPen);
    p.scale(scale, scale);
    paint(p, size);
    return img;
}

// scale: the stored picture's size against the drawing's (pictures shown only small are stored small).
void save(const QString &name, const QSize &size, const Painter &paint, const char *format = "PNG", qreal scale = 1)
{
    // The image is drawn once here; only pictures in halfSizeCopies are drawn a second time.
    const QImage img = draw(size, scale, paint);
    const QString path = root + QLatin1Char('/') + name;
    // Creates missing subdirectories, such as section/addApp, before saving.
    QDir().mkpath(QFileInfo(path).absolutePath());
    // Opaque pictures are stored without alpha: smaller, and read straight into the screen's format.
    bool opaque = true;
    // The scan stops at the first pixel below full alpha, so a picture with transparent corners is
    // found out early.
    for (int y = 0; opaque && y < img.height(); ++y)
        for (int x = 0; opaque && x < img.width(); ++x)
            opaque = qAlpha(img.pixel(x, y)) == 255;
    // A JPG is always converted to RGB32, because the format holds no alpha, and saved at quality
    // 88. An opaque PNG is converted too, with the default quality (-1).
    if (QByteArray(format) == "JPG" || opaque)
        img.convertToFormat(QImage::Format_RGB32).save(path, format, QByteArray(format) == "JPG" ? 88 : -1);
    else
        img.save(path, format);
    // The name must match exactly as passed to save. The copy is drawn again at scale 0.5 rather
    // than shrunk from the saved image, so text and edges are rendered at the small size. It goes
    // to section/onboarding/ under the same file name, as RGB32 PNG.
    if (halfSizeCopies.contains(name)) {
        const QString small = root + QStringLiteral("/section/onboarding/") + QFileInfo(name).fileName();
        QDir().mkpath(QFileInfo(small).absolutePath());
        draw(size, 0.5, paint).convertToFormat(QImage::Format_RGB32).save(small, "PNG");
    }
}

void logo(QPainter &p, const QSize &s)
{
    // The rounded square is inset 8 px. For 256×256 it is 240×240 at (8, 8), with a corner radius
    // of 57.6.
    const QRectF r(QPointF(8, 8), QSizeF(s) - QSizeF(16, 16));
    QLinearGradient g(r.topLeft(), r.bottomRight());
    g.setColorAt(0, blue);
    g.setColorAt(1, QColor(0x1F, 0x5F, 0xA8));
    rounded(p, r, r.width() * 0.24, g);
    // A ring and a quill-nib tail.
    const QPointF c = r.center() - QPointF(r.width() * 0.04, r.height() * 0.04);
    const qreal radius = r.width() * 0.27;
    p.setPen(QPen(Qt::white, r.width() * 0.1, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(c, radius, radius);
    // fillPath ignores the pen, but the dot's drawEllipse does not, so the pen is cleared first.
    p.setPen(Qt::NoPen);
    QPainterPath nib;
    // The nib starts 0.45 radius right of and below the centre, on the ring's lower right. Its
    // kite points are offsets of width fractions, so the shape scales with s.
    const QPointF a = c + QPointF(radius * 0.45, radius * 0.45);
    nib.moveTo(a);
    nib.lineTo(a + QPointF(r.width() * 0.30, r.width() * 0.10));
    nib.lineTo(a + QPointF(r.width() * 0.26, r.width() * 0.26));
    nib.lineTo(a + QPointF(r.width() * 0.10, r.width() * 0.30));
    nib.closeSubpath();
    p.fillPath(nib, yellow);
    p.setBrush(QColor(0x1F, 0x5F, 0xA8));
    // A small dot in the gradient's end colour, on the kite's axis.
    p.drawEllipse(a + QPointF(r.width() * 0.17, r.width() * 0.17), r.width() * 0.025, r.width() * 0.025);
}

void splash(QPainter &p, const QSize &s)
{
    // The navy base shows where the blobs fade out.
    p.fillRect(QRect(QPoint(), s), navy);
    struct Blob { qreal x, y, r; QColor c; };
    const Blob blobs[] = {{0.15, 0.2, 0.55, deepBlue}, {0.85, 0.25, 0.5, QColor(0x6A, 0x4C, 0xD8)},
                          {0.7, 0.85, 0.6, blue}, {0.2, 0.9, 0.45, yellow}, {0.5, 0.5, 0.35, QColor(0x2E, 0xC4, 0xB6)}};
    // Blob radii are fractions of the longer side, so the 320×180 and 180×320 pictures get blobs
    // of the same size. For 320×180 the first blob is centred at (48, 36) with radius 176.
    const qreal m = qMax(s.width(), s.height());
    for (const Blob &b : blobs) {
        QRadialGradient g(QPointF(b.x * s.width(), b.y * s.height()), b.r * m);
        QColor c0 = b.c;
        // The centre is at alpha 170 and the edge at alpha 0. Blobs are drawn in array order, each
        // over the ones before.
        c0.setAlpha(170);
        QColor c1 = b.c;
        c1.setAlpha(0);
        g.setColorAt(0, c0);
        g.setColorAt(1, c1);
        p.fillRect(QRect(QPoint(), s), g);
    }
}

} // namespace

int main(int argc, char **argv)
{
    // The platform has to be chosen before QGuiApplication is built; offscreen needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    root = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
    // Both fonts are registered before anything is drawn, so capriola and abeezee resolve to them.
    QFontDatabase::addApplicationFont(root + QStringLiteral("/fonts/Capriola-Regular.ttf"));
    QFontDatabase::addApplicationFont(root + QStringLiteral("/fonts/ABeeZee-Regular.ttf"));
    // The drawing size for every help and section picture; each caption and layout below is placed
    // in these units.
    const QSize wide(1260, 700);

    save(QStringLiteral("logo/logo.png"), {256, 256}, logo);
    // Soft gradients, drawn stretched over the splash: a small picture looks the same and decodes
    // before the first frame.
    save(QStringLiteral("splashScreen/splashBlurDesktop.png"), {320, 180}, splash);
    // The same gradients in portrait; only the aspect changes.
    save(QStringLiteral("splashScreen/splashBlurMobile.png"), {180, 320}, splash);

    // Payment cards.
    save(QStringLiteral("section/card_1.png"), wide, [](QPainter &p, const QSize &s) {
        background(p, s);
        // The white shadowBox is fully covered by the gradient card drawn next, so only its shadow
        // stays visible.
        QRectF card(250, 110, 560, 340);
        QLinearGradient g(card.topLeft(), card.bottomRight());
        g.setColorAt(0, deepBlue);
        g.setColorAt(1, navy);
        shadowBox(p, card, 28, Qt::white);
        rounded(p, card, 28, g);
        // A yellow rectangle 70 px below the card's top edge and 44 px in from its left edge.
        rounded(p, QRectF(card.left() + 44, card.top() + 70, 78, 58), 10, yellow);
        text(p, QRectF(card.left() + 44, card.top() + 160, 480, 50), QStringLiteral("1234  5678  9012  3456"), capriola(36), Qt::white);
        text(p, QRectF(card.left() + 44, card.top() + 240, 300, 40), QStringLiteral("CARDHOLDER NAME"), abeezee(22, true), QColor(255, 255, 255, 200));
        text(p, QRectF(card.left() + 380, card.top() + 240, 140, 40), QStringLiteral("12/29"), abeezee(22, true), QColor(255, 255, 255, 200));
        icon(p, QStringLiteral("success"), QRectF(870, 180, 150, 150), green);
        caption(p, s, QStringLiteral("Bank card details"));
    });
    save(QStringLiteral("section/card_2.png"), wide, [](QPainter &p, const QSize &s) {
        background(p, s);
        QRectF wallet(240, 130, 520, 330);
        shadowBox(p, wallet, 36, QColor(0x26, 0xA1, 0x7B));
        // The flap runs 20 px past the wallet's right edge; the yellow clasp is centred on it.
        rounded(p, QRectF(wallet.right() - 170, wallet.top() + 110, 190, 110), 26, QColor(0x1B, 0x7F, 0x61));
        p.setBrush(yellow);
        p.drawEllipse(QPointF(wallet.right() - 80, wallet.top() + 165), 26, 26);
        p.setBrush(Qt::white);
        p.drawEllipse(QPointF(890, 300), 120, 120);
        // The text rect spans 770–1010 by 180–420, centred on the disc at (890, 300).
        text(p, QRectF(770, 180, 240, 240), QStringLiteral("₮"), capriola(140), QColor(0x26, 0xA1, 0x7B), Qt::AlignCenter);
        text(p, QRectF(wallet.left() + 40, wallet.top() + 40, 360, 50), QStringLiteral("USDT wallet"), capriola(34), Qt::white);
        caption(p, s, QStringLiteral("Crypto wallet address"));
    });
    save(QStringLiteral("section/card_3.png"), wide, [](QPainter &p, const QSize &s) {
        background(p, s);
        // 28 days in 7 columns by 4 rows. The column step is 78 (66 plus a 12 gap), so a row of 7
        // takes 534 px of the 600. The row step is 76, so the last row ends 405 px down, inside
        // the 440.
        QRectF cal(330, 80, 600, 440);
        shadowBox(p, cal, 26, Qt::white);
        topBand(p, cal, 26, 90, red);
        text(p, QRectF(cal.left(), cal.top(), cal.width(), 90), QStringLiteral("Payment day"), capriola(34), Qt::white, Qt::AlignCenter);
        for (int d = 0; d < 28; ++d) {
            // For example, d = 20 gives column 6, row 2: the 21st sits at the end of the third
            // row.
            const int col = d % 7, rowIndex = d / 7;
            const QRectF cell(cal.left() + 30 + col * 78, cal.top() + 115 + rowIndex * 76, 66, 62);
            const bool pay = d + 1 == 21;
            rounded(p, cell, 14, pay ? yellow : mist);
            text(p, cell, QString::number(d + 1), pay ? capriola(30) : abeezee(24), pay ? navy : ink, Qt::AlignCenter);
        }
        caption(p, s, QStringLiteral("Paid by the 21st, from $100"));
    });

    save(QStringLiteral("section/completePayment.png"), wide, [](QPainter &p, const QSize &s) {
        background(p, s);
        const QRectF area = appWindow(p, QRectF(200, 40, 860, 560), QStringLiteral("Personal Details"));
        p.setBrush(mist);
        // The avatar disc is centred 80 px into the area, the same centre as the 100-px icon drawn
        // over it.
        p.drawEllipse(QPointF(area.left() + 80, area.top() + 80), 70, 70);
        icon(p, QStringLiteral("admin"), QRectF(area.left() + 30, area.top() + 30, 100, 100), deepBlue);
        // The fields are 90 tall on a 110-px step, all starting 190 px in to clear the avatar; the
        // first one is drawn focused.
        field(p, QRectF(area.left() + 190, area.top(), area.width() - 190, 90), QStringLiteral("Full name"), QStringLiteral("Sara Example"), true);
        field(p, QRectF(area.left() + 190, area.top() + 110, area.width() - 190, 90), QStringLiteral("Alternate number"), QStringLiteral("+1 555 0100"));
        field(p, QRectF(area.left() + 190, area.top() + 220, area.width() - 190, 90), QStringLiteral("Telegram ID"), QStringLiteral("@example"));
        button(p, QRectF(area.left() + 190, area.top() + 340, area.width() - 190, 60), QStringLiteral("Save"));
    });
    save(QStringLiteral("section/verification.png"), wide, [](QPainter &p, const QSize &s) {
        background(p, s);
        icon(p, QStringLiteral("admin"), QRectF(170, 150, 300, 300), deepBlue);
        QRectF box(560, 170, 540, 300);
        shadowBox(p, box, 26, Qt::white);
        text(p, QRectF(box.left() + 40, box.top() + 30, 460, 50), QStringLiteral("Enter the code"), capriola(32), navy);
        for (int i = 0; i < 5; ++i) {
            // Five cells, 76 wide on a 94-px step, span 452 px. The first three get a blue border
            // and a digit; the other two are left empty with the line border.
            const QRectF cell(box.left() + 40 + i * 94, box.top() + 110, 76, 90);
            rounded(p, cell, 16, mist, i < 3 ? blue : line);
            if (i < 3)
                text(p, cell, QString::number((i * 4 + 3) % 10), capriola(40), navy, Qt::AlignCenter);
        }
        button(p, QRectF(box.left() + 40, box.top() + 220, 460, 56), QStringLiteral("Verify"), green);
        caption(p, s, QStringLiteral("Verify your account"));
    });
    // Shown only on a dashboard card, at about a quarter of the drawing.
    save(QStringLiteral("section/googleAds.jpg"), wide, [](QPainter &p, const QSize &s) {
        background(p, s);
        QRectF board(160, 90, 620, 430);
        // The board gives the area (196, 180, 548, 370), whose bottom is at y 550.
        const QRectF area = appWindow(p, board, QStringLiteral("Ads"));
        const int heights[] = {90, 150, 120, 210, 180, 260};
        for (int i = 0; i < 6; ++i) {
            // The bars stand on the area's bottom edge, on an 88-px step. The sixth bar, drawn
            // yellow, runs from x 656 to 712, inside the area's right edge at 744.
            const QRectF bar(area.left() + 20 + i * 88, area.bottom() - heights[i], 56, heights[i]);
            rounded(p, bar, 14, i == 5 ? yellow : blue);
        }
        p.setBrush(yellow);
        p.drawEllipse(QPointF(960, 260), 130, 130);
        text(p, QRectF(830, 130, 260, 260), QStringLiteral("$"), capriola(150), navy, Qt::AlignCenter);
        caption(p, s, QStringLiteral("Ads that earn for you"));
    }, "JPG", 0.5);

    // The add-application help: overview pictures and one picture per step.
    save(QStringLiteral("section/addApp1.png"), wide, [](QPainter &p, const QSize &s) {
        background(p, s);
        const QStringList steps = {QStringLiteral("Add"), QStringLiteral("Review"), QStringLiteral("Verify"),
                                   QStringLiteral("Final"), QStringLiteral("AdMob")};
        // The dashed pen is for this line only. It is cleared before the badges, since their
        // ellipses would otherwise get a dashed outline.
        p.setPen(QPen(deepBlue, 8, Qt::DashLine, Qt::RoundCap));
        p.drawLine(QPointF(180, 330), QPointF(1080, 330));
        p.setPen(Qt::NoPen);
        for (int i = 0; i < 5; ++i) {
            // Centres on a 225-px step run from 180 to 1080, so the first and last badges sit on
            // the line's two ends.
            const QPointF c(180 + i * 225, 330);
            badge(p, c, QString::number(i + 1), i == 4 ? green : yellow);
            text(p, QRectF(c.x() - 100, c.y() + 60, 200, 50), steps[i], capriola(30), navy, Qt::AlignCenter);
        }
        text(p, QRectF(60, 90, s.width() - 120, 80), QStringLiteral("Step by step"), capriola(54), navy, Qt::AlignCenter);
    });
    save(QStringLiteral("section/addApp2.png"), wide, [](QPainter &p, const QSize &s) {
        background(p, s);
        const QRectF area = appWindow(p, QRectF(170, 40, 920, 560), QStringLiteral("Home"));
        // The card takes 55% of the area's width. The three tiles beside it fill what remains,
        // less a 30-px gap, with 120-px heights on a 140-px step.
        const QRectF card(area.left(), area.top(), area.width() * 0.55, area.height());
        rounded(p, card, 20, mist);
        icon(p, QStringLiteral("plus"), QRectF(card.center().x() - 70, card.top() + 60, 140, 140), deepBlue);
        text(p, QRectF(card.left(), card.top() + 230, card.width(), 50), QStringLiteral("First App"), capriola(36), navy, Qt::AlignCenter);
        button(p, QRectF(card.left() + 60, card.bottom() - 90, card.width() - 120, 60), QStringLiteral("Add New Application"));
        for (int i = 0; i < 3; ++i)
            rounded(p, QRectF(card.right() + 30, area.top() + i * 140, area.right() - card.right() - 30, 120), 20, i == 0 ? QColor(0xFF, 0xF5, 0xD6) : mist);
    });
    save(QStringLiteral("section/addApp3.png"), wide, [](QPainter &p, const QSize &s) {
        background(p, s);
        const QStringList steps = {QStringLiteral("Add New App"), QStringLiteral("Review Submission"),
                                   QStringLiteral("Verify Your App"), QStringLiteral("Final Review"),
                                   QStringLiteral("AdMob Verification")};
        for (int i = 0; i < 5; ++i) {
            // Rows 92 tall on a 112-px step; the fifth ends at y 600.
            const QRectF r(240, 60 + i * 112, 780, 92);
            shadowBox(p, r, 24, Qt::white);
            badge(p, QPointF(r.left() + 60, r.center().y()), QString::number(i + 1), i == 4 ? green : yellow);
            text(p, QRectF(r.left() + 130, r.top(), r.width() - 160, r.height()), steps[i], capriola(32), navy);
            // The first four checks are green and the last grey, matching the green fifth badge.
            icon(p, QStringLiteral("checkCircle"), QRectF(r.right() - 80, r.center().y() - 26, 52, 52), i < 4 ? green : QColor(0xBD, 0xBD, 0xBD));
        }
    });

    // One help picture: the title goes into the window's bar, and body draws inside the content
    // area appWindow returns.
    struct Step
    {
        const char *title;
        std::function<void(QPainter &, const QRectF &)> body;
    };
    // The position in this list becomes the file name: entry k is saved as section/addApp/k.png,
    // counting from 1.
    const QList<Step> steps = {
        {"Add New Application", [](QPainter &p, const QRectF &a) {
             // Two half-width fields with a 24-px gap centred on the area; the third spans the
             // full width beneath them.
             field(p, QRectF(a.left(), a.top(), a.width() / 2 - 12, 86), QStringLiteral("App Name"), QStringLiteral("My Game"), true);
             field(p, QRectF(a.center().x() + 12, a.top(), a.width() / 2 - 12, 86), QStringLiteral("Google Play Link"), QStringLiteral("https://play.example/app"));
             field(p, QRectF(a.left(), a.top() + 104, a.width(), 86), QStringLiteral("Description (Optional)"), QStringLiteral("A puzzle game"));
             pill(p, QRectF(a.left(), a.top() + 214, 150, 44), QStringLiteral("Android"), deepBlue);
             pill(p, QRectF(a.left() + 166, a.top() + 214, 110, 44), QStringLiteral("iOS"), QColor(0x75, 0x75, 0x75));
             button(p, QRectF(a.left(), a.bottom() - 60, a.width(), 60), QStringLiteral("Send for review"));
         }},
        {"Application List", [](QPainter &p, const QRectF &a) {
             // Rows 92 tall on a 110-px step, each with its own status colour.
             listRow(p, QRectF(a.left(), a.top(), a.width(), 92), QStringLiteral("My Game"), QStringLiteral("under review"), QColor(0xF5, 0x7C, 0x00));
             listRow(p, QRectF(a.left(), a.top() + 110, a.width(), 92), QStringLiteral("Notes"), QStringLiteral("approved"), green);
             listRow(p, QRectF(a.left(), a.top() + 220, a.width(), 92), QStringLiteral("Weather"), QStringLiteral("verify"), deepBlue);
         }},
        {"Review Submission", [](QPainter &p, const QRectF &a) {
             icon(p, QStringLiteral("success"), QRectF(a.center().x() - 110, a.top() + 10, 220, 220), deepBlue);
             text(p, QRectF(a.left(), a.top() + 250, a.width(), 60), QStringLiteral("Your application is under review"), capriola(32), navy, Qt::AlignCenter);
             pill(p, QRectF(a.center().x() - 110, a.top() + 330, 220, 44), QStringLiteral("under review"), QColor(0xF5, 0x7C, 0x00));
         }},
        {"Application details", [](QPainter &p, const QRectF &a) {
             listRow(p, QRectF(a.left(), a.top(), a.width(), 92), QStringLiteral("My Game"), QStringLiteral("under review"), QColor(0xF5, 0x7C, 0x00));
             field(p, QRectF(a.left(), a.top() + 120, a.width(), 86), QStringLiteral("App Status"), QStringLiteral("The Quillet team reviews your data"));
             button(p, QRectF(a.right() - 260, a.bottom() - 60, 260, 60), QStringLiteral("Review"));
         }},
        {"Accepted or rejected", [](QPainter &p, const QRectF &a) {
             // Two halves with a 28-px gap around the area's centre.
             const QRectF left(a.left(), a.top(), a.width() / 2 - 14, a.height());
             const QRectF right(a.center().x() + 14, a.top(), a.width() / 2 - 14, a.height());
             rounded(p, left, 22, QColor(0xE8, 0xF5, 0xE9));
             rounded(p, right, 22, QColor(0xFD, 0xEC, 0xEA));
             icon(p, QStringLiteral("checkCircle"), QRectF(left.center().x() - 70, left.top() + 50, 140, 140), green);
             icon(p, QStringLiteral("warning"), QRectF(right.center().x() - 70, right.top() + 50, 140, 140), red);
             text(p, QRectF(left.left(), left.top() + 220, left.width(), 50), QStringLiteral("Accepted"), capriola(34), green.darker(130), Qt::AlignCenter);
             text(p, QRectF(right.left(), right.top() + 220, right.width(), 50), QStringLiteral("Rejected"), capriola(34), red.darker(130), Qt::AlignCenter);
             text(p, QRectF(right.left() + 20, right.top() + 280, right.width() - 40, 80), QStringLiteral("Edit the data and send it again"), abeezee(22), ink, Qt::AlignCenter);
         }},
        {"Verify Your App", [](QPainter &p, const QRectF &a) {
             icon(p, QStringLiteral("admin"), QRectF(a.left() + 20, a.top() + 30, 240, 240), deepBlue);
             text(p, QRectF(a.left() + 300, a.top() + 40, a.width() - 300, 60), QStringLiteral("Prove that the app is yours"), capriola(32), navy);
             text(p, QRectF(a.left() + 300, a.top() + 110, a.width() - 300, 120), QStringLiteral("Publish the app-ads.txt line on your blog or web site, then send us its address."), abeezee(24), ink);
         }},
        {"app-ads.txt line", [](QPainter &p, const QRectF &a) {
             text(p, QRectF(a.left(), a.top(), a.width(), 40), QStringLiteral("Copy this line"), abeezee(22, true), ink);
             // A radius of half the 70-px height makes a fully rounded strip.
             rounded(p, QRectF(a.left(), a.top() + 50, a.width(), 70), 35, mist, line);
             // The text's width stops 110 px short of the strip's right edge, leaving room for the
             // copy icon at the right.
             text(p, QRectF(a.left() + 26, a.top() + 50, a.width() - 110, 70), QStringLiteral("google.com, pub-0000000000000000, DIRECT, f08c47fec0942fa0"), abeezee(21), ink);
             icon(p, QStringLiteral("copy"), QRectF(a.right() - 64, a.top() + 66, 38, 38), deepBlue);
             // A mock web page inset 120 px at each side, holding three placeholder lines.
             QRectF page(a.left() + 120, a.top() + 160, a.width() - 240, 200);
             rounded(p, page, 18, Qt::white, line);
             text(p, QRectF(page.left() + 24, page.top() + 14, page.width() - 48, 40), QStringLiteral("yourblog.example/app-ads.txt"), abeezee(20, true), deepBlue);
             for (int i = 0; i < 3; ++i)
                 rounded(p, QRectF(page.left() + 24, page.top() + 70 + i * 40, page.width() * (0.8 - i * 0.2), 18), 9, mist);
         }},
        {"Blog or web site address", [](QPainter &p, const QRectF &a) {
             field(p, QRectF(a.left(), a.top() + 20, a.width(), 86), QStringLiteral("Blog or web site"), QStringLiteral("https://yourblog.example"), true);
             button(p, QRectF(a.left(), a.top() + 140, a.width(), 60), QStringLiteral("Send address"));
             pill(p, QRectF(a.center().x() - 140, a.top() + 240, 280, 44), QStringLiteral("sent for review"), green);
         }},
        {"Final Review", [](QPainter &p, const QRectF &a) {
             icon(p, QStringLiteral("list"), QRectF(a.left() + 30, a.top() + 30, 220, 220), deepBlue);
             for (int i = 0; i < 4; ++i) {
                 // Four rows on an 80-px step. Their placeholder bars shrink from 60% by 8 points
                 // a row. The first three checks are green and the last grey.
                 const QRectF r(a.left() + 300, a.top() + 20 + i * 80, a.width() - 300, 60);
                 rounded(p, r, 30, mist);
                 icon(p, QStringLiteral("checkCircle"), QRectF(r.left() + 14, r.top() + 12, 36, 36), i < 3 ? green : QColor(0xBD, 0xBD, 0xBD));
                 rounded(p, QRectF(r.left() + 64, r.top() + 22, r.width() * (0.6 - i * 0.08), 16), 8, line);
             }
         }},
        {"Final review result", [](QPainter &p, const QRectF &a) {
             listRow(p, QRectF(a.left(), a.top(), a.width(), 92), QStringLiteral("My Game"), QStringLiteral("final review"), deepBlue);
             listRow(p, QRectF(a.left(), a.top() + 110, a.width(), 92), QStringLiteral("My Game"), QStringLiteral("not accepted"), red);
             text(p, QRectF(a.left(), a.top() + 230, a.width(), 80), QStringLiteral("A rejected application can be edited and sent again."), abeezee(24), ink, Qt::AlignCenter);
         }},
        {"AdMob Verification", [](QPainter &p, const QRectF &a) {
             p.setBrush(yellow);
             p.drawEllipse(QPointF(a.left() + 150, a.center().y()), 120, 120);
             // The text rect runs from left + 30 to left + 270, centred on the coin at left + 150.
             text(p, QRectF(a.left() + 30, a.center().y() - 120, 240, 240), QStringLiteral("$"), capriola(130), navy, Qt::AlignCenter);
             listRow(p, QRectF(a.left() + 320, a.top() + 40, a.width() - 320, 92), QStringLiteral("My Game"), QStringLiteral("APPROVED"), green);
             button(p, QRectF(a.left() + 320, a.top() + 170, a.width() - 320, 60), QStringLiteral("Create ad unit"), green);
         }},
        {"Welcome to Quillet!", [](QPainter &p, const QRectF &a) {
             icon(p, QStringLiteral("checkCircle"), QRectF(a.center().x() - 120, a.top() + 10, 240, 240), green);
             text(p, QRectF(a.left(), a.top() + 270, a.width(), 70), QStringLiteral("Your app is ready to earn"), capriola(38), navy, Qt::AlignCenter);
         }},
    };
    for (int i = 0; i < steps.size(); ++i) {
        // The step and i are copied into the lambda, so it holds its own values instead of
        // referring to the loop.
        const Step step = steps[i];
        save(QStringLiteral("section/addApp/%1.png").arg(i + 1), wide, [step, i](QPainter &p, const QSize &s) {
            background(p, s);
            // The window (150, 36, 960, 560) gives the area (186, 126, 888, 440) handed to body.
            const QRectF area = appWindow(p, QRectF(150, 36, 960, 560), QString::fromUtf8(step.title));
            step.body(p, area);
            // The badge is drawn last, so it overlays the window's top-left corner. Its number
            // matches the file name.
            badge(p, QPointF(150, 60), QString::number(i + 1));
        });
    }
    return 0;
}
