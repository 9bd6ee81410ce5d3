#pragma once
// SQLite as the usual key-value store: one table key -> value, WAL, synchronous=NORMAL,
// prepared statements, INSERT OR REPLACE.
#include <QString>
#include <functional>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

class SqliteStore
{
public:
    explicit SqliteStore(const QString &path);
    ~SqliteStore();
    SqliteStore(const SqliteStore &) = delete;
    SqliteStore &operator=(const SqliteStore &) = delete;

    void put(std::string_view key, std::string_view value);
    void remove(std::string_view key);
    void begin();
    void commit();
    // Every row, in key order.
    void forEach(const std::function<void(std::string_view key, std::string_view value)> &fn);
    void vacuum();

private:
    void exec(const char *sql);
    void step(sqlite3_stmt *statement);

    sqlite3 *m_db = nullptr;
    sqlite3_stmt *m_put = nullptr;
    sqlite3_stmt *m_remove = nullptr;
    sqlite3_stmt *m_all = nullptr;
};
