#pragma once
// A sample tile record of the home information grid. Icons are named, colours are ARGB values
// (the core links no GUI module). No screen displays these entries.
#include <QList>
#include <QPointF>
#include <QString>

#include "common/Json.h"

struct DailyInfoModel
{
    QString title;
    QString volumeData;
    QString icon;
    QString total;
    quint32 color = 0;
    int percentage = 0;
    QList<quint32> colors;
    QList<QPointF> spots;

    Json toJson() const;
    // Every key may be absent; a value of the wrong type reads as absent.
    static DailyInfoModel fromJson(const Json &json);

    // The five fixed sample entries as maps, and the same entries as records (built on first use).
    static const Json &dailyData();
    static const QList<DailyInfoModel> &dailyDatas();
};
