#pragma once
// One row of a store's table: a stored value's key, its type, where it lives, its default at
// load and its value after clearing, bound to the observable that holds it.
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include "common/Json.h"
#include "store/BoxValue.h"
#include "store/Observable.h"

class StoreField
{
public:
    enum class Kind { Text, Int, Bool, Map, List, TextList, IntList };
    enum class Home { Box, Credentials };

    QString key;
    Kind kind = Kind::Text;
    Home home = Home::Box;
    ObservableBase *observable = nullptr;
    bool clears = true;

    // Loads a stored value (nullptr or nothing: the default) without notifying;
    // throws StoreError naming the key when the value has another type.
    std::function<void(const BoxValue *)> load;
    // The current value as the box stores it.
    std::function<BoxValue()> current;
    // Assigns the value after clearing (notifying as any assignment does).
    std::function<void()> assignCleared;

    template <typename T>
    static StoreField make(QString key, Kind kind, Observable<T> &observable, T defaultValue,
                           std::optional<T> cleared, Home home = Home::Box, qsizetype size = -1);

    // Throws the wrong-type error for this field.
    [[noreturn]] void wrongType(const BoxValue &found) const;
    QString kindName() const;

    // Conversions between observable values and box values; false when the type differs.
    static bool decode(const BoxValue &v, Kind kind, QString *out);
    static bool decode(const BoxValue &v, Kind kind, qint64 *out);
    static bool decode(const BoxValue &v, Kind kind, bool *out);
    static bool decode(const BoxValue &v, Kind kind, Json *out);
    static bool decode(const BoxValue &v, Kind kind, QStringList *out);
    static bool decode(const BoxValue &v, Kind kind, QList<qint64> *out);
    static BoxValue encode(const QString &v);
    static BoxValue encode(qint64 v);
    static BoxValue encode(bool v);
    static BoxValue encode(const Json &v);
    static BoxValue encode(const QStringList &v);
    static BoxValue encode(const QList<qint64> &v);
};

template <typename T>
StoreField StoreField::make(QString key, Kind kind, Observable<T> &observable, T defaultValue, std::optional<T> cleared,
                            Home home, qsizetype size)
{
    StoreField f;
    f.key = std::move(key);
    f.kind = kind;
    f.home = home;
    f.observable = &observable;
    f.clears = cleared.has_value();
    Observable<T> *target = &observable;
    f.load = [target, defaultValue, kind, size, key = f.key, home](const BoxValue *stored) {
        (void)size; // read by the list types only
        if (!stored || stored->isNull()) {
            target->setSilently(defaultValue);
            return;
        }
        T value;
        bool ok = decode(*stored, kind, &value);
        if constexpr (requires { value.size(); } && !std::is_same_v<T, Json> && !std::is_same_v<T, QString>) {
            ok = ok && (size < 0 || value.size() == size);
        }
        if (!ok) {
            StoreField probe;
            probe.key = key;
            probe.kind = kind;
            probe.home = home;
            probe.wrongType(*stored);
        }
        target->setSilently(std::move(value));
    };
    f.current = [target]() { return encode(target->get()); };
    if (cleared) {
        f.assignCleared = [target, value = *cleared]() { target->set(value); };
    }
    return f;
}
