#include <QApplication>
#include <QClipboard>
#include <QTest>
#include <QTextDocument>
#include <QToolButton>

#include "TestRegistry.h"
#include "viewkit/ElidedValue.h"
#include "viewkit/Fonts.h"
#include "viewkit/TextCopy.h"

class ElidedValueTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Long identifiers keep both ends (what tells two tokens apart is often the end); prose keeps
    // its start. Whatever fits is shown whole.
    void cutWhereTheValueAllows_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("starts");
        QTest::addColumn<QString>("ends");
        QTest::newRow("token") << "ca-app-pub-3940256099942544/6300978111" << 200 << "ca-app" << "8111";
        QTest::newRow("wallet address") << "TQ3h8n1v9x2sd7K4mP6rW5yZaB9cD2eF4g" << 160 << "TQ3h" << "F4g";
        QTest::newRow("url") << "https://blog.example.invalid/a/very/long/path/app-ads.txt" << 220 << "https://" << "ads.txt";
        QTest::newRow("prose") << "A description that goes on for a while about the application" << 220 << "A descr"
                               << QString(QChar(0x2026));
        QTest::newRow("fits") << "short" << 400 << "short" << "short";
    }
    void cutWhereTheValueAllows()
    {
        QFETCH(QString, value);
        QFETCH(int, width);
        QFETCH(QString, starts);
        QFETCH(QString, ends);
        ElidedValue view(value);
        view.setTextFont(Fonts::abeezee(16));
        view.resize(width, view.sizeHint().height());
        const QString shown = view.shownText();
        QVERIFY2(shown.startsWith(starts) && shown.endsWith(ends), qPrintable(shown));
        QCOMPARE(view.isElided(), shown != value);
        QVERIFY(view.minimumSizeHint().width() <= width);
        // The whole value is always at hand, in the tooltip and for a screen reader.
        QTextDocument tip;
        tip.setHtml(view.toolTip());
        QCOMPARE(tip.toPlainText(), value);
        QCOMPARE(view.accessibleName(), value);
    }

    // A tooltip that looks like HTML is shown as written.
    void toolTipShowsTagsAsText_data()
    {
        QTest::addColumn<QString>("value");
        QTest::newRow("tag") << "<b>x</b>";
        QTest::newRow("entity") << "&amp;";
        QTest::newRow("markers") << "^^x^^";
    }
    void toolTipShowsTagsAsText()
    {
        QFETCH(QString, value);
        QTextDocument tip;
        tip.setHtml(ElidedValue::toolTipFor(value));
        QCOMPARE(tip.toPlainText(), value);
    }

    // A copyable line shows its value plain and copies it unchanged.
    void copyableLineCopiesWhatItShows()
    {
        const QString value = QStringLiteral("^^pub^^-<b>1</b>\\x");
        TextCopyOptions options;
        options.copyable = true;
        TextCopy line(QStringLiteral("token"), value, options);
        auto *shown = line.findChild<ElidedValue *>();
        QVERIFY(shown);
        QCOMPARE(shown->value(), value);
        line.copyButton()->click();
        QCOMPARE(QApplication::clipboard()->text(), value);
    }
};

QUILLET_TEST(ElidedValueTest)
#include "ElidedValueTest.moc"
