#pragma once
// Looks for planted secrets in everything a run wrote: captured console lines, the Qt message
// handler, standard output and error, and files on disk. A hit names the place and the secret,
// never the secret's value, so a failing scan does not print what it found.
#include <QByteArray>
#include <QDirIterator>
#include <QFile>
#include <QList>
#include <QLoggingCategory>
#include <QMutex>
#include <QString>
#include <QStringList>
#include <QTemporaryFile>
#include <QUrl>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <unistd.h>

namespace canary {

struct Secret
{
    QString name;
    QByteArray value;
};
using Secrets = QList<Secret>;

// Every way a secret may be spelled on its way out: plain, percent-encoded, JSON-escaped, UTF-16.
inline QList<QByteArray> spellings(const QByteArray &secret)
{
    const std::string escaped = nlohmann::json(secret.toStdString()).dump();
    QList<QByteArray> out{secret, QUrl::toPercentEncoding(QString::fromUtf8(secret)),
                          QByteArray::fromStdString(escaped.substr(1, escaped.size() - 2))};
    const QString text = QString::fromUtf8(secret);
    out << QByteArray(reinterpret_cast<const char *>(text.utf16()), text.size() * 2);
    QList<QByteArray> unique;
    for (const QByteArray &spelling : out)
        if (!unique.contains(spelling))
            unique << spelling;
    return unique;
}

inline QStringList hits(const QString &place, const QByteArray &bytes, const Secrets &secrets)
{
    QStringList found;
    for (const Secret &secret : secrets) {
        if (secret.value.isEmpty())
            continue;
        for (const QByteArray &spelling : spellings(secret.value)) {
            if (bytes.contains(spelling)) {
                found << place + QStringLiteral(": the ") + secret.name;
                break;
            }
        }
    }
    return found;
}

inline QStringList hitsInFiles(const QString &place, const QString &dir, const Secrets &secrets)
{
    QStringList found;
    QDirIterator files(dir, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        QFile file(files.next());
        if (file.open(QIODevice::ReadOnly))
            found << hits(place + QStringLiteral(" ") + file.fileName(), file.readAll(), secrets);
    }
    return found;
}

// Turns every logging category on and records what the message handler and fds 1 and 2 receive
// until stop(). Destroyed without stop() (a failed check returned early), it puts back what it
// swallowed so that the failure message is still seen.
class OutputCapture
{
public:
    struct Output
    {
        QByteArray handler;
        QByteArray streams;
    };

    // quiet: filter rules applied after "*=true", for categories too chatty for a long run.
    explicit OutputCapture(const QString &quiet = {})
    {
        {
            QMutexLocker lock(&mutex());
            text().clear();
        }
        QLoggingCategory::setFilterRules(QStringLiteral("*=true\n") + quiet);
        previous() = qInstallMessageHandler(&OutputCapture::record);
        m_file.open();
        std::fflush(stdout);
        std::fflush(stderr);
        m_out = ::dup(1);
        m_err = ::dup(2);
        ::dup2(m_file.handle(), 1);
        ::dup2(m_file.handle(), 2);
    }
    ~OutputCapture()
    {
        if (m_out < 0)
            return;
        const Output swallowed = stop();
        std::fwrite(swallowed.streams.constData(), 1, size_t(swallowed.streams.size()), stdout);
        std::fflush(stdout);
    }
    OutputCapture(const OutputCapture &) = delete;
    OutputCapture &operator=(const OutputCapture &) = delete;

    Output stop()
    {
        std::fflush(stdout);
        std::fflush(stderr);
        ::dup2(m_out, 1);
        ::dup2(m_err, 2);
        ::close(m_out);
        ::close(m_err);
        m_out = m_err = -1;
        qInstallMessageHandler(previous());
        QLoggingCategory::setFilterRules(QString());
        Output out;
        QFile read(m_file.fileName());
        if (read.open(QIODevice::ReadOnly))
            out.streams = read.readAll();
        QMutexLocker lock(&mutex());
        out.handler = text();
        return out;
    }

private:
    static QMutex &mutex()
    {
        static QMutex m;
        return m;
    }
    static QByteArray &text()
    {
        static QByteArray t;
        return t;
    }
    static QtMessageHandler &previous()
    {
        static QtMessageHandler h = nullptr;
        return h;
    }
    static void record(QtMsgType type, const QMessageLogContext &context, const QString &message)
    {
        {
            QMutexLocker lock(&mutex());
            text() += QByteArray(context.category ? context.category : "") + ' ' + message.toUtf8() + '\n';
        }
        if (previous())
            previous()(type, context, message);
    }

    QTemporaryFile m_file;
    int m_out = -1;
    int m_err = -1;
};

} // namespace canary
