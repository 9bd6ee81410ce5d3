/*
 * Writes a tile record as a JSON object and reads one back leniently, and keeps one fixed sample
 * list built once as JSON. dailyDatas turns that JSON into records through fromJson, so the keys
 * entry writes and the keys fromJson reads must stay the same.
 */
#include "metrics/DailyInfoModel.h"

#include <nlohmann/json.hpp>

#include "common/JsonText.h"

Json DailyInfoModel::toJson() const
{
    Json colorList = Json::array();
    for (quint32 c : colors)
        colorList.push_back(c);
    Json spotList = Json::array();
    for (const QPointF &p : spots)
        spotList.push_back(Json::array({p.x(), p.y()}));
    Json json = Json::object();
    json["title"] = JsonText::toStd(title);
    json["volumeData"] = JsonText::toStd(volumeData);
    json["icon"] = JsonText::toStd(icon);
    json["total"] = JsonText::toStd(total);
    json["color"] = color;
    json["percentage"] = percentage;
    json["colors"] = std::move(colorList);
    json["spots"] = std::move(spotList);
    return json;
}

DailyInfoModel DailyInfoModel::fromJson(const Json &json)
{
    DailyInfoModel model;
    if (!json.is_object())
        return model;
    // Pointer to the member under key, or null when the key is absent.
    const auto member = [&](const char *key) -> const Json * {
        const auto it = json.find(key);
        return it == json.end() ? nullptr : &*it;
    };
    const auto text = [&](const char *key) {
        const Json *v = member(key);
        return v ? JsonText::stringOf(*v) : QString();
    };
    // Accepts an unsigned or non-negative integer and keeps its low 32 bits through the cast;
    // negative, fractional or non-numeric values give 0.
    const auto argb = [](const Json &v) -> quint32 {
        return v.is_number_unsigned() || (v.is_number_integer() && v.get<qint64>() >= 0) ? quint32(v.get<quint64>()) : 0;
    };
    model.title = text("title");
    model.volumeData = text("volumeData");
    model.icon = text("icon");
    model.total = text("total");
    if (const Json *v = member("color"))
        model.color = argb(*v);
    // Only an integer counts; 35.0 leaves the default 0.
    if (const Json *v = member("percentage"); v && v->is_number_integer())
        model.percentage = int(v->get<qint64>());
    // Every element is appended, a bad one as 0, so the list keeps the array's length.
    if (const Json *v = member("colors"); v && v->is_array())
        for (const Json &c : *v)
            model.colors.append(argb(c));
    if (const Json *v = member("spots"); v && v->is_array()) {
        for (const Json &p : *v) {
            // Points that are not exactly two numbers are dropped, so spots may be shorter than
            // the array.
            if (p.is_array() && p.size() == 2 && p[0].is_number() && p[1].is_number())
                model.spots.append(QPointF(p[0].get<double>(), p[1].get<double>()));
        }
    }
    return model;
}

const Json &DailyInfoModel::dailyData()
{
    // Built on the first call only; later calls return the same object.
    static const Json data = [] {
        const auto entry = [](const char *title, const char *volume, const char *icon, const char *total, quint32 color,
                              int percentage) {
            Json spots = Json::array();
            // Seven points with x from 1 to 7 and y = (x * percentage) % 10; for 35 the y values
            // start 5, 0, 5.
            for (int x = 1; x <= 7; ++x)
                spots.push_back(Json::array({double(x), double((x * percentage) % 10)}));
            Json e = Json::object();
            e["title"] = title;
            e["volumeData"] = volume;
            e["icon"] = icon;
            e["total"] = total;
            e["color"] = color;
            e["percentage"] = percentage;
            e["colors"] = Json::array({color, 0xFFFFFFFFu});
            e["spots"] = std::move(spots);
            return e;
        };
        return Json::array({
            entry("Est earning", "1.328", "attach_money", "3.5k", 0xFF2697FFu, 35),
            entry("requests", "1.328", "swap_vert", "1.3k", 0xFFFFA113u, 70),
            entry("impr", "1.328", "visibility", "1.3k", 0xFFA4CDFFu, 10),
            entry("Match rate", "5.328", "percent", "7.3k", 0xFF007EE5u, 78),
            entry("e CPM", "1.328", "trending_up", "1.3k", 0xFF26E5FFu, 40),
        });
    }();
    return data;
}

const QList<DailyInfoModel> &DailyInfoModel::dailyDatas()
{
    // Each map goes through fromJson, so these records match dailyData entry for entry.
    static const QList<DailyInfoModel> models = [] {
        QList<DailyInfoModel> list;
        for (const Json &e : dailyData())
            list.append(fromJson(e));
        return list;
    }();
    return models;
}
