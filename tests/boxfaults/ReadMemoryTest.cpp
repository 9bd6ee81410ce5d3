// Reading a box file never holds much more memory than the file's size, whatever its length
// and count fields claim.
#include <QTest>
#include <QtEndian>

#include "AllocationCounter.h"
#include "TestRegistry.h"
#include "store/BoxCodec.h"
#include "store/StoreError.h"

namespace {

void putU32(QByteArray &out, quint32 v)
{
    char b[4];
    qToLittleEndian(v, b);
    out.append(b, 4);
}

// One frame with a good CRC around a hand-written value under the key "k".
QByteArray frame(const QByteArray &value)
{
    QByteArray f(4, '\0');
    f += QByteArray("\x01\x01k", 3) + value;
    qToLittleEndian(quint32(f.size() + 4), f.data());
    putU32(f, BoxCodec::crc32(f.constData(), size_t(f.size())));
    return f;
}

// depth containers of the given type, each claiming as many elements as bytes remain, around
// a tail of "nothing" values that fills the rest of the frame.
QByteArray nested(char type, int depth, int tailBytes)
{
    QByteArray v;
    const int perElement = type == '\x0b' ? 2 : 1;
    for (int i = 0; i < depth; ++i) {
        v.append(type);
        putU32(v, quint32((tailBytes + 5 * (depth - i - 1)) / perElement));
    }
    return v + QByteArray(tailBytes, '\0');
}

} // namespace

class ReadMemoryTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void memoryStaysNearTheFileSize_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<bool>("readable");
        const int mb = 1 << 20;
        QByteArray text("\x04", 1);
        putU32(text, 0xFFFFFFF0u);
        QByteArray reals("\x07", 1);
        putU32(reals, 0xFFFFFFF0u);
        QTest::newRow("text longer than its frame") << frame(text + QByteArray(mb, 'a')) << false;
        QTest::newRow("count beyond its frame") << frame(reals + QByteArray(mb, '\0')) << false;
        QTest::newRow("nested lists claiming the same bytes") << frame(nested('\x0a', 500, mb)) << false;
        QTest::newRow("nested maps claiming the same bytes") << frame(nested('\x0b', 500, mb)) << false;
        // The nothing values inside take the most memory a byte of file can honestly ask for.
        QTest::newRow("a million nothing values") << frame(nested('\x0a', 1, mb)) << true;
        QByteArray many;
        for (int i = 0; i < 20000; ++i)
            many += frame(QByteArray("\x0b\x01\0\0\0\x04\x04\0\0\0" "DATE\x04\x08\0\0\0" "20261215", 27));
        QTest::newRow("many frames of small maps") << many << true;
    }
    void memoryStaysNearTheFileSize()
    {
        QFETCH(QByteArray, file);
        QFETCH(bool, readable);
        size_t peak = 0;
        bool read = false;
        {
            AllocationCounter counter;
            try {
                const BoxContents contents = BoxCodec::read(file.constData(), size_t(file.size()));
                read = !contents.damaged;
            } catch (const StoreError &) {
            }
            peak = counter.peak();
        }
        QCOMPARE(read, readable);
        const double factor = double(peak) / double(file.size());
        qInfo("%lld bytes read with %zu bytes at most (%.1f times)", qint64(file.size()), peak, factor);
        // A "nothing" value of one byte is a whole value in memory; containers may grow past
        // what they hold by their growth policy.
        QVERIFY2(peak <= 3 * sizeof(BoxValue) * size_t(file.size()) + (1 << 20), qPrintable(QString::number(factor)));
    }
};

QUILLET_TEST(ReadMemoryTest)
#include "ReadMemoryTest.moc"
