#pragma once
// The line under a statistics view that says when its data came ("as of 14:05"), that it is the
// kept data while the backend is out of reach (", offline"), and whose days the report counts.
#include <QDateTime>
#include <QWidget>

class DetailText;

class DataAge : public QWidget
{
    Q_OBJECT
public:
    explicit DataAge(QWidget *parent = nullptr);

    // The shown text without its emphasis marks. receivedAtMs 0: no time to tell.
    static QString textFor(qint64 receivedAtMs, bool offline, const QDateTime &now);
    QString text() const;

private:
    DetailText *m_line;
    void refresh();
};
