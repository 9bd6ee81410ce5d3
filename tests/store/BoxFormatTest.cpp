/*
 * Checks the bytes BoxCodec writes for each key and value and how BoxCodec::read turns bytes back
 * into an index, a damage flag and the offset where valid data ends. The local helpers build
 * frames by hand: a little-endian length, the body, then zlib's CRC. The tests compare those
 * frames with what appendFrame produces, so layout and checksum are pinned from two sides.
 * sampleFile writes a small multi-frame file and records each frame's start, and the truncation
 * and bit-flip sweeps use those starts to predict which frames must survive. The other tests cover
 * types that are only read, errors for damage behind a valid CRC, UTF-8 checks on the blockwise
 * text path, the CRC at every length and the ordering of BoxIndex keys.
 */
#include <QTest>
#include <QtEndian>
#include <nlohmann/json.hpp>
#include <zlib.h>

#include "TestRegistry.h"
#include "store/BoxCodec.h"
#include "store/StoreError.h"


namespace {

// A whole frame around a hand-written key and value, with zlib's CRC.
QByteArray frame(const QByteArray &body)
{
    // The first four bytes are zero until the length is written in place, so the CRC below covers
    // the length field as well as the body.
    QByteArray f(4, '\0');
    // The length counts the whole frame: the 4-byte length field, the body and the 4-byte CRC. A
    // 10-byte body therefore gives 18.
    qToLittleEndian(quint32(body.size() + 8), f.data());
    f += body;
    char crc[4];
    // zlib's running CRC starts from 0 and runs over length and body. It is appended
    // little-endian, so a frame's last four bytes never take part in their own checksum.
    qToLittleEndian(quint32(::crc32(0, reinterpret_cast<const Bytef *>(f.constData()), uInt(f.size()))), crc);
    return f + QByteArray(crc, 4);
}

// Runs the production encoder into a std::string and copies the bytes out. A null value writes a
// frame with no value bytes at all, which the sample file uses to delete a key.
QByteArray encode(const BoxKey &key, const BoxValue *value)
{
    std::string out;
    BoxCodec::appendFrame(out, key, value);
    return QByteArray(out.data(), qsizetype(out.size()));
}

BoxContents readAll(const QByteArray &bytes)
{
    // The reader works on a raw pointer and a byte count, so an empty QByteArray is read as a
    // zero-length file.
    return BoxCodec::read(bytes.constData(), size_t(bytes.size()));
}

// n bytes of Latin text with "é" here and there, as long texts mostly are.
QByteArray filler(int n)
{
    QByteArray out;
    // A two-byte "é" goes at every seventh position starting at 3, but only when two bytes remain,
    // so the output is exactly n bytes and stays valid UTF-8. For n = 5 the result is "aaa" then
    // "é"; for n = 4 it is four "a".
    while (out.size() < n)
        out += (out.size() % 7 == 3 && n - out.size() >= 2) ? QByteArray("\xC3\xA9") : QByteArray("a");
    return out;
}

// A frame of key "k" holding the text, its CRC computed by zlib.
QByteArray textFrame(const QByteArray &text)
{
    char length[4];
    // The four-byte little-endian byte count of the text follows the same prefix that the text
    // rows of encodesEachType use, so any text length can be framed, including lengths that reach
    // the blockwise paths.
    qToLittleEndian(quint32(text.size()), length);
    return frame(QByteArray::fromHex("01016b04") + QByteArray(length, 4) + text);
}

// A file of frames of several types, with overwrites and a deletion, and the frame offsets.
QByteArray sampleFile(QList<qsizetype> *starts)
{
    // Frames are listed in write order. "name" is written twice and key 7 is written and then
    // deleted by a frame without a value, so the final index holds fewer keys than the file holds
    // frames.
    const std::vector<std::pair<BoxKey, std::optional<BoxValue>>> frames = {
        {BoxKey("name"), BoxValue::fromText("Zoë")},
        {BoxKey(7u), BoxValue::fromInt(-42)},
        {BoxKey("list"), BoxValue::fromJson(Json::parse(R"([1, 2.5, "x", null, {"a": true}])"))},
        {BoxKey("name"), BoxValue::fromText("second")},
        {BoxKey(7u), std::nullopt},
        {BoxKey("chart"), BoxValue::fromIntList({0, 1, 2, 3, 4, 5})},
    };
    QByteArray file;
    for (const auto &[key, value] : frames) {
        // Each frame's start is recorded before it is appended, so a byte position can later be
        // mapped back to the frame that holds it.
        starts->append(file.size());
        file += encode(key, value ? &*value : nullptr);
    }
    return file;
}

// The keys and JSON values a reader holds, for comparing outcomes.
Json snapshot(const BoxIndex &index)
{
    Json out = Json::array();
    // Iteration follows the index's own key order, so two snapshots dump to the same string only
    // when keys, their order and their values all agree.
    for (const auto &[key, entry] : index)
        out.push_back(Json::array({key.toString().toStdString(), entry.value.toJson()}));
    return out;
}

} // namespace

class BoxFormatTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void knownFramesCarryZlibCrc()
    {
        const BoxValue three = BoxValue::fromInt(3);
        // Exact frame bytes, CRC included, so any change to the length rule, the key or value
        // layout or the checksum shows as a hex mismatch.
        QCOMPARE(encode("k", &three).toHex(), QByteArray("1400000001016b010000000000000840bf8aff04"));
        const BoxValue ab = BoxValue::fromText("ab");
        QCOMPARE(encode("k", &ab).toHex(), QByteArray("1200000001016b040200000061621c9d8245"));
    }

    void encodesEachType_data()
    {
        QTest::addColumn<BoxValue>("value");
        QTest::addColumn<QByteArray>("valueHex");
        // Each row gives only the value's bytes; the test adds the key prefix and the framing. The
        // JSON rows fix that values from fromJson get the list and map encodings even when the
        // elements would fit a typed list.
        QTest::newRow("nothing") << BoxValue() << QByteArray("00");
        QTest::newRow("integer as real") << BoxValue::fromInt(3) << QByteArray("010000000000000840");
        QTest::newRow("real") << BoxValue::fromReal(1.5) << QByteArray("02000000000000f83f");
        QTest::newRow("bool") << BoxValue::fromBool(true) << QByteArray("0301");
        QTest::newRow("text") << BoxValue::fromText("ab") << QByteArray("04020000006162");
        QTest::newRow("utf8 text") << BoxValue::fromText("é") << QByteArray("0402000000c3a9");
        QTest::newRow("int list") << BoxValue::fromIntList({1, 2})
                                  << QByteArray("0602000000000000000000f03f0000000000000040");
        QTest::newRow("text list") << BoxValue::fromTextList({"a"}) << QByteArray("09010000000100000061");
        QTest::newRow("json list is type 10 even of texts")
            << BoxValue::fromJson(Json::parse(R"(["a"])")) << QByteArray("0a01000000040100000061");
        QTest::newRow("list with nothing") << BoxValue::fromJson(Json::parse(R"([null, 1])"))
                                           << QByteArray("0a020000000001000000000000f03f");
        QTest::newRow("json object is a map")
            << BoxValue::fromJson(Json::parse(R"({"a": 1})")) << QByteArray("0b0100000004010000006101000000000000f03f");
        QTest::newRow("json integer") << BoxValue::fromJson(Json(-2)) << QByteArray("0100000000000000c0");
        QTest::newRow("json real") << BoxValue::fromJson(Json(2.0)) << QByteArray("020000000000000040");
    }
    void encodesEachType()
    {
        QFETCH(BoxValue, value);
        QFETCH(QByteArray, valueHex);
        // The expected frame comes from the hand-written helper, so the check covers the value
        // bytes and also that appendFrame's length and CRC agree with zlib.
        const QByteArray expected = frame(QByteArray::fromHex("01016b" + valueHex));
        QCOMPARE(encode("k", &value).toHex(), expected.toHex());
        // And reads back as the same value and type.
        const BoxContents back = readAll(expected);
        // The frame is whole and its CRC is right, so any damage flag here would mean the reader
        // misread a frame that the encoder wrote.
        QVERIFY(!back.damaged);
        QCOMPARE(back.index.at("k").value, value);
    }

    void encodesKeys()
    {
        const BoxValue v;
        // An empty value and no value at all give frames one byte apart, the byte that the absent
        // value leaves out.
        QCOMPARE(encode(7u, &v).toHex(), frame(QByteArray::fromHex("000700000000")).toHex());
        QCOMPARE(encode(7u, nullptr).toHex(), frame(QByteArray::fromHex("0007000000")).toHex());
        const std::string longest(255, 'x');
        const QByteArray f = encode(longest, &v);
        // The byte at offset 5 holds the key's length, so 255 is the largest text key that fits.
        // The frame must still read back under the same key.
        QCOMPARE(quint8(f.at(5)), quint8(255));
        QCOMPARE(readAll(f).index.count(longest), size_t(1));
        // A 256-byte key is refused when the frame is encoded, so such a frame never reaches a
        // file.
        QVERIFY_THROWS_EXCEPTION(StoreError, encode(std::string(256, 'x'), &v));
    }

    void readsTypesNeverWritten_data()
    {
        QTest::addColumn<QByteArray>("valueHex");
        QTest::addColumn<int>("type");
        QTest::addColumn<QByteArray>("json");
        // These are types the encoder never writes but the reader accepts. Each row gives the
        // value bytes, the type number that type() must report and the JSON that toJson must dump.
        QTest::newRow("bytes") << QByteArray("0502000000ff00") << 5 << QByteArray("[255,0]");
        QTest::newRow("reals") << QByteArray("0701000000000000000000f83f") << 7 << QByteArray("[1.5]");
        QTest::newRow("bools, non-zero is true") << QByteArray("0803000000010700") << 8
                                                 << QByteArray("[true,true,false]");
        QTest::newRow("date") << QByteArray("10000000000088c340") << 16 << QByteArray(R"({"$date":10000})");
        QTest::newRow("big integer") << QByteArray("1103313233") << 17 << QByteArray(R"({"$bigint":"123"})");
        QTest::newRow("date with zone") << QByteArray("12000000000088c34001") << 18
                                        << QByteArray(R"({"$date":10000,"utc":true})");
        // Row names record reader rules: an integer payload is truncated to a whole number, a map
        // with a non-text key dumps as an array of pairs, and surplus bytes before the CRC are
        // ignored.
        QTest::newRow("integer truncates") << QByteArray("01666666666666fe3f") << 1 << QByteArray("1");
        QTest::newRow("map with integer key") << QByteArray("0b0100000001000000000000f03f0301") << 11
                                              << QByteArray("[[1,true]]");
        QTest::newRow("bytes left before the crc are skipped") << QByteArray("0301ffff") << 3
                                                               << QByteArray("true");
    }
    void readsTypesNeverWritten()
    {
        QFETCH(QByteArray, valueHex);
        QFETCH(int, type);
        QFETCH(QByteArray, json);
        // The prefix and framing are the same as in encodesEachType. The CRC is valid, so any
        // failure here comes from decoding the value itself.
        const BoxContents c = readAll(frame(QByteArray::fromHex("01016b" + valueHex)));
        QVERIFY(!c.damaged);
        const BoxValue &v = c.index.at("k").value;
        QCOMPARE(int(v.type()), type);
        QCOMPARE(QByteArray::fromStdString(v.toJson().dump()), json);
    }

    void damageBehindGoodCrcFailsWithItsMessage_data()
    {
        QTest::addColumn<QByteArray>("bodyHex");
        QTest::addColumn<QString>("message");
        // Every body here gets a correct CRC from frame(), so the reader cannot take it for a torn
        // tail and must throw with this exact text.
        QTest::newRow("key type") << QByteArray("0207000000") << QStringLiteral("Unsupported key type. Frame might be corrupted.");
        QTest::newRow("value type 12") << QByteArray("01016b0c")
                                       << QStringLiteral("Cannot read, unknown typeId: 12. Did you forget to register an adapter?");
        QTest::newRow("value type 200") << QByteArray("01016bc8")
                                        << QStringLiteral("Cannot read, unknown typeId: 200. Did you forget to register an adapter?");
        QTest::newRow("invalid utf-8 text") << QByteArray("01016b0401000000ff")
                                            << QStringLiteral("Cannot read, text is not valid UTF-8.");
        QTest::newRow("invalid utf-8 key") << QByteArray("0101c000") << QStringLiteral("Cannot read, text is not valid UTF-8.");
        // The element count claims far more elements than the frame holds, which must stop the
        // read instead of running past the frame.
        QTest::newRow("count beyond frame") << QByteArray("01016b0affffffff")
                                            << QStringLiteral("Cannot read, a value runs past the end of its frame.");
    }
    void damageBehindGoodCrcFailsWithItsMessage()
    {
        QFETCH(QByteArray, bodyHex);
        QFETCH(QString, message);
        const BoxValue one = BoxValue::fromInt(1);
        // A good frame comes first. Read must still throw instead of returning that frame with
        // damaged set, because damage behind a valid CRC is an error, not a truncation.
        const QByteArray file = encode("a", &one) + frame(QByteArray::fromHex(bodyHex));
        try {
            readAll(file);
            // Reaching this line means read returned normally.
            QFAIL("read did not fail");
        } catch (const StoreError &e) {
            QCOMPARE(e.message(), message);
        }
    }

    void longTextsAreCheckedAsTheyAreCopied_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<bool>("valid");
        // Texts of 64 bytes and more go through the blockwise path; the edges are the 32- and
        // 64-byte block boundaries and the tail behind the last whole block.
        for (int n : {63, 64, 65, 127, 128, 200})
            QTest::addRow("plain %d", n) << filler(n) << true;
        QTest::newRow("two-byte across 64") << filler(63) + "\xC3\xA9" + filler(20) << true;
        QTest::newRow("two-byte across 32") << filler(31) + "\xC3\xA9" + filler(60) << true;
        // Every block before the final byte is valid; only the lead byte left with nothing after
        // it may fail the check.
        QTest::newRow("lead ends the blocks") << filler(63) + "\xC3" << false;
        QTest::newRow("lead before tail ascii") << filler(63) + "\xC3" + filler(10) << false;
        QTest::newRow("three-byte inside") << filler(40) + "\xE2\x82\xAC" + filler(100) << true;
        QTest::newRow("four-byte across 64") << filler(62) + "\xF0\x9F\x98\x80" + filler(30) << true;
        QTest::newRow("stray continuation in blocks") << filler(10) + "\x80" + filler(80) << false;
        QTest::newRow("stray continuation in tail") << filler(70) + "\xA9" + filler(5) << false;
        // The continuation byte sits right after a whole 64-byte block, so the check must carry
        // state across the block edge.
        QTest::newRow("continuation after block") << filler(64) + "\xA9" + filler(40) << false;
        QTest::newRow("overlong") << filler(33) + "\xC0\x80" + filler(60) << false;
        QTest::newRow("surrogate") << filler(50) + "\xED\xA0\x80" + filler(60) << false;
        QTest::newRow("ff late") << filler(100) + "\xFF" + filler(29) << false;
        QTest::newRow("three-byte then bad") << filler(5) + "\xE2\x82\xAC" + filler(60) + "\xC3(" + filler(60) << false;
        // Processors with 512-bit registers take 256 bytes a round first, then 64, then the tail.
        for (int n : {255, 256, 257, 320, 511, 512, 1000})
            QTest::addRow("plain %d", n) << filler(n) << true;
        QTest::newRow("two-byte across 256") << filler(255) + "\xC3\xA9" + filler(100) << true;
        QTest::newRow("two-byte across 320") << filler(319) + "\xC3\xA9" + filler(10) << true;
        QTest::newRow("lead ends the wide blocks") << filler(255) + "\xC3" << false;
        QTest::newRow("lead ends wide, then ascii") << filler(255) + "\xC3" + filler(80) << false;
        QTest::newRow("stray continuation in wide blocks") << filler(200) + "\x80" + filler(300) << false;
        QTest::newRow("continuation after wide block") << filler(256) + "\xA9" + filler(100) << false;
        QTest::newRow("four-byte across 256") << filler(254) + "\xF0\x9F\x98\x80" + filler(300) << true;
        QTest::newRow("ff in second wide round") << filler(400) + "\xFF" + filler(200) << false;
    }
    void longTextsAreCheckedAsTheyAreCopied()
    {
        QFETCH(QByteArray, text);
        QFETCH(bool, valid);
        // The validator is checked directly and again through read. The two must agree: valid
        // texts come back byte for byte, and invalid ones throw the UTF-8 message.
        QCOMPARE(BoxCodec::isValidUtf8(text.constData(), size_t(text.size())), valid);
        try {
            const BoxContents c = readAll(textFrame(text));
            QVERIFY(valid);
            QVERIFY(!c.damaged);
            QCOMPARE(QByteArray::fromStdString(c.index.at("k").value.text()), text);
        } catch (const StoreError &e) {
            // If the reader throws on a text that should be valid, the failure report shows the
            // reader's message.
            QVERIFY2(!valid, qPrintable(e.message()));
            QCOMPARE(e.message(), QStringLiteral("Cannot read, text is not valid UTF-8."));
        }
    }

    void crcMatchesZlibAtEveryLength()
    {
        QByteArray bytes;
        // The bytes come from a fixed formula. 251 is prime and 131 is not a multiple of it, so
        // 1200 steps cover every residue and the comparison does not hinge on one repeated
        // pattern.
        for (int i = 0; i < 1200; ++i)
            bytes += char((i * 131 + 7) % 251);
        // Every prefix from 0 to 1200 bytes is checked, including the empty one, so each blockwise
        // path and each tail length must match zlib.
        for (int n = 0; n <= bytes.size(); ++n)
            QCOMPARE(BoxCodec::crc32(bytes.constData(), size_t(n)),
                     quint32(::crc32(0, reinterpret_cast<const Bytef *>(bytes.constData()), uInt(n))));
    }

    void flippedBitInLongTextIsDamage()
    {
        // Frames of one text fold their CRC blockwise; a flip anywhere, text or header, must show.
        const BoxValue one = BoxValue::fromInt(1);
        const QByteArray first = encode("a", &one);
        const QByteArray text = textFrame(filler(600));
        // A flip is tried in every bit of the text frame, including its length field, which
        // changes where the reader thinks the frame ends. No flip may yield a second key.
        for (qsizetype bit = 0; bit < text.size() * 8; ++bit) {
            QByteArray damaged = text;
            damaged[bit / 8] = char(damaged[bit / 8] ^ (1 << (bit % 8)));
            const BoxContents got = readAll(first + damaged);
            QVERIFY2(got.damaged, qPrintable(QString::number(bit)));
            QCOMPARE(got.validEnd, quint64(first.size()));
            QCOMPARE(got.index.size(), size_t(1));
        }
    }

    void truncationKeepsExactlyTheWholeFrames()
    {
        QList<qsizetype> starts;
        const QByteArray file = sampleFile(&starts);
        QList<qsizetype> boundaries = starts;
        boundaries.append(file.size());
        for (qsizetype cut = 0; cut <= file.size(); ++cut) {
            // upper_bound finds the first boundary past the cut, and one step back gives the
            // largest boundary not beyond it. A cut that lands on a boundary picks that boundary,
            // so it reports no damage.
            const qsizetype end = *(std::upper_bound(boundaries.begin(), boundaries.end(), cut) - 1);
            const BoxContents got = readAll(file.left(cut));
            const BoxContents want = readAll(file.left(end));
            QCOMPARE(got.validEnd, quint64(end));
            // Damage is reported exactly when the cut leaves part of a frame behind; a cut at 0
            // picks boundary 0 and is clean.
            QCOMPARE(got.damaged, cut != end);
            // A partial frame adds nothing, so reading the cut file must give what reading only
            // its whole frames gives.
            QCOMPARE(snapshot(got.index).dump(), snapshot(want.index).dump());
        }
    }

    void flippedBitKeepsTheFramesBeforeIt()
    {
        QList<qsizetype> starts;
        const QByteArray file = sampleFile(&starts);
        for (qsizetype bit = 0; bit < file.size() * 8; ++bit) {
            QByteArray damaged = file;
            damaged[bit / 8] = char(damaged[bit / 8] ^ (1 << (bit % 8)));
            // Finds the index of the frame that holds the flipped byte, in the same way as the
            // truncation boundary.
            const qsizetype hit = std::upper_bound(starts.begin(), starts.end(), bit / 8) - starts.begin() - 1;
            const BoxContents got = readAll(damaged);
            QVERIFY2(got.damaged, qPrintable(QString::number(bit)));
            // Every frame from the damaged one on is dropped, including later frames that are
            // intact.
            QCOMPARE(got.validEnd, quint64(starts[hit]));
            QCOMPARE(snapshot(got.index).dump(), snapshot(readAll(file.left(starts[hit])).index).dump());
        }
    }

    void deadEntriesCountReplacedAndDeletedFrames()
    {
        QList<qsizetype> starts;
        const BoxContents c = readAll(sampleFile(&starts));
        // name twice, 7 deleted: two dead; deleting an absent key adds nothing.
        QCOMPARE(c.index.size(), size_t(3));
        QCOMPARE(c.valueFrames - c.index.size(), quint64(2));
        // A deletion of a key that was never present must leave valueFrames unchanged, so such
        // frames never add to the dead count.
        QByteArray more = sampleFile(&starts) + encode(99u, nullptr);
        QCOMPARE(readAll(more).valueFrames, c.valueFrames);
    }

    void keyOrder()
    {
        // Integers first, ascending; then texts by UTF-16 code units (U+1F600 sorts before U+E000
        // and U+FFFF, not before U+D7FF), also behind a common prefix, short or long.
        const std::vector<BoxKey> expected = {0u, 2u, 10u, 4294967295u, "", "A", "Z", "a", "ab",
                                              "abcdefghij1", "abcdefghij10", "abcdefghij2",
                                              "abcdefgh\xF0\x9F\x98\x80ijklmnop", "abcdefgh\xEF\xBF\xBFijklmnop",
                                              "x\xF0\x9F\x98\x80", "x\xEF\xBF\xBF", "é", "\xED\x9F\xBF",
                                              "\xF0\x9F\x98\x80", "\xEE\x80\x80", "\xEF\xBF\xBF"};
        BoxIndex index;
        // Keys are inserted in reverse order, so the order the test sees can only come from the
        // index's comparator, not from insertion order.
        for (auto it = expected.rbegin(); it != expected.rend(); ++it)
            index.emplace(*it, BoxEntry{});
        std::vector<BoxKey> got;
        for (const auto &[key, entry] : index)
            got.push_back(key);
        QVERIFY(got == expected);
    }
};

QUILLET_TEST(BoxFormatTest)
#include "BoxFormatTest.moc"
