/*
 * Checks that an icon asked for by name and colour comes out at the requested logical size and
 * density. Its normal pixmap must match, pixel for pixel, the one that Icons::pixmap draws
 * directly. The disabled mode must differ from it.
 */
#include <QIcon>
#include <QImage>
#include <QTest>

#include "TestRegistry.h"
#include "viewkit/Icons.h"

class IconsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // An icon is drawn at the size and density asked, in its colour; disabled it looks different.
    void iconDrawsWhatIsAskedWhenAsked_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<qreal>("scale");
        QTest::newRow("20 px") << 20 << 1.0;
        QTest::newRow("18 px, between the old fixed sizes") << 18 << 1.0;
        QTest::newRow("24 px at density 2") << 24 << 2.0;
    }

    void iconDrawsWhatIsAskedWhenAsked()
    {
        QFETCH(int, size);
        QFETCH(qreal, scale);
        const QColor green(0x2e, 0x7d, 0x32);
        const QIcon icon = Icons::icon(QStringLiteral("copy"), green);
        const QPixmap drawn = icon.pixmap(QSize(size, size), scale);
        // The pixmap is sized in device pixels: 24 at density 2 gives 48 × 48.
        QCOMPARE(drawn.size(), QSize(qRound(size * scale), qRound(size * scale)));
        const QPixmap direct = Icons::pixmap(QStringLiteral("copy"), green, size, scale);
        // Both images are converted to one format so that the comparison is of pixels, not of
        // storage formats.
        QCOMPARE(drawn.toImage().convertToFormat(QImage::Format_ARGB32),
                 direct.toImage().convertToFormat(QImage::Format_ARGB32));
        const QImage disabled = icon.pixmap(QSize(size, size), scale, QIcon::Disabled).toImage();
        // Only a difference is required here; how the disabled look is drawn is left open.
        QVERIFY(disabled.convertToFormat(QImage::Format_ARGB32) != direct.toImage().convertToFormat(QImage::Format_ARGB32));
    }
};

QUILLET_TEST(IconsTest)
#include "IconsTest.moc"
