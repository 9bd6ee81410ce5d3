#include <QTest>

#include "TestRegistry.h"
#include "viewkit/Fonts.h"
#include "viewkit/PictureView.h"
#include "viewkit/StartPictures.h"

namespace {

QImage painted(const QString &asset)
{
    PictureView view;
    view.setAsset(asset);
    view.resize(240, 160);
    return view.grab().toImage().convertToFormat(QImage::Format_ARGB32);
}

} // namespace

class PicturePreloadTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { Fonts::ensureLoaded(); }
    void cleanup() { PictureView::finishPreloads(); }

    // Decoding ahead (on a worker) must change nothing on screen: same pixels as a picture decoded
    // when first painted, for an opaque picture (kept without alpha) and for one with alpha. The
    // first frame's pictures come decoded with the program: the same pixels as their PNG files.
    void preloadedPicturesPaintTheSame_data()
    {
        QTest::addColumn<QString>("asset");
        QTest::addColumn<bool>("builtIn");
        QTest::newRow("opaque") << "assets/splashScreen/splashBlurMobile.png" << true;
        QTest::newRow("with alpha") << "assets/logo/logo.png" << true;
        QTest::newRow("desktop splash") << "assets/splashScreen/splashBlurDesktop.png" << true;
        QTest::newRow("onboarding app") << "assets/section/onboarding/addApp1.png" << true;
        QTest::newRow("onboarding wallet") << "assets/section/onboarding/card_1.png" << true;
        QTest::newRow("onboarding details") << "assets/section/onboarding/completePayment.png" << true;
        QTest::newRow("onboarding verify") << "assets/section/onboarding/verification.png" << true;
        QTest::newRow("jpeg card") << "assets/section/googleAds.jpg" << true;
        QTest::newRow("decoded from its file") << "assets/section/addApp2.png" << false;
    }
    void preloadedPicturesPaintTheSame()
    {
        QFETCH(QString, asset);
        QFETCH(bool, builtIn);
        QCOMPARE(StartPicture::find(asset.toUtf8().constData()) != nullptr, builtIn);
        const QImage plain = painted(asset);
        const QImage direct(PictureView::assetPath(asset));
        const QImage decoded = PictureView::decodeAsset(asset);
        QCOMPARE(decoded.convertToFormat(QImage::Format_ARGB32), direct.convertToFormat(QImage::Format_ARGB32));
        QCOMPARE(decoded.hasAlphaChannel(), QPixmap::fromImage(direct).hasAlphaChannel());

        PictureView::preloadAssets({asset});
        QCOMPARE(painted(asset), plain);
        // Taken by the first view: a second one decodes on its own, alike.
        QCOMPARE(painted(asset), plain);
    }
};

QUILLET_TEST(PicturePreloadTest)
#include "PicturePreloadTest.moc"
