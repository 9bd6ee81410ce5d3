/*
 * Wraps one SQLite connection as a two-column key-value table. The constructor opens the file,
 * sets WAL journaling and synchronous=NORMAL, creates the table and prepares three statements.
 * put, remove and forEach reuse those statements, and the destructor finalizes them before closing
 * the connection. begin() and commit() bracket several writes in one transaction; without them,
 * each put commits on its own. SQL failures surface as std::runtime_error.
 */
#include "SqliteStore.h"

#include <sqlite3.h>
#include <stdexcept>

SqliteStore::SqliteStore(const QString &path)
{
    // sqlite3_open can set m_db even on failure, which lets sqlite3_errmsg report the cause.
    if (sqlite3_open(path.toUtf8().constData(), &m_db) != SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(m_db));
    exec("PRAGMA journal_mode=WAL");
    exec("PRAGMA synchronous=NORMAL");
    // Because key is the primary key, INSERT OR REPLACE overwrites an existing key instead of
    // adding a row.
    exec("CREATE TABLE IF NOT EXISTS kv (key TEXT PRIMARY KEY NOT NULL, value BLOB NOT NULL) WITHOUT ROWID");
    // The persistent flag marks these statements as long-lived, because each one is stepped many
    // times.
    sqlite3_prepare_v3(m_db, "INSERT OR REPLACE INTO kv (key, value) VALUES (?1, ?2)", -1,
                       SQLITE_PREPARE_PERSISTENT, &m_put, nullptr);
    sqlite3_prepare_v3(m_db, "DELETE FROM kv WHERE key = ?1", -1, SQLITE_PREPARE_PERSISTENT, &m_remove, nullptr);
    sqlite3_prepare_v3(m_db, "SELECT key, value FROM kv", -1, SQLITE_PREPARE_PERSISTENT, &m_all, nullptr);
}

SqliteStore::~SqliteStore()
{
    sqlite3_finalize(m_put);
    sqlite3_finalize(m_remove);
    sqlite3_finalize(m_all);
    sqlite3_close(m_db);
}

void SqliteStore::exec(const char *sql)
{
    char *error = nullptr;
    if (sqlite3_exec(m_db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        const std::string message = error ? error : "sqlite error";
        sqlite3_free(error);
        throw std::runtime_error(message);
    }
}

void SqliteStore::step(sqlite3_stmt *statement)
{
    const int rc = sqlite3_step(statement);
    // Resetting right after the step, whatever the result, leaves the statement ready to be
    // rebound by the next call.
    sqlite3_reset(statement);
    if (rc != SQLITE_DONE)
        throw std::runtime_error(sqlite3_errmsg(m_db));
}

void SqliteStore::put(std::string_view key, std::string_view value)
{
    // SQLITE_STATIC means SQLite does not copy the bytes, so they must live until step() returns,
    // which they do within this call.
    sqlite3_bind_text(m_put, 1, key.data(), int(key.size()), SQLITE_STATIC);
    sqlite3_bind_blob(m_put, 2, value.data(), int(value.size()), SQLITE_STATIC);
    step(m_put);
}

void SqliteStore::remove(std::string_view key)
{
    sqlite3_bind_text(m_remove, 1, key.data(), int(key.size()), SQLITE_STATIC);
    step(m_remove);
}

void SqliteStore::begin()
{
    exec("BEGIN");
}

void SqliteStore::commit()
{
    exec("COMMIT");
}

void SqliteStore::forEach(const std::function<void(std::string_view, std::string_view)> &fn)
{
    // Column pointers are valid only until the next step, so fn must copy anything it keeps.
    while (sqlite3_step(m_all) == SQLITE_ROW) {
        // Reading the key as a blob hands back its raw bytes unchanged.
        const auto *key = static_cast<const char *>(sqlite3_column_blob(m_all, 0));
        const int keyLength = sqlite3_column_bytes(m_all, 0);
        const auto *value = static_cast<const char *>(sqlite3_column_blob(m_all, 1));
        const int valueLength = sqlite3_column_bytes(m_all, 1);
        fn(std::string_view(key, size_t(keyLength)), std::string_view(value, size_t(valueLength)));
    }
    // The reset lets the next forEach start again from the first row.
    sqlite3_reset(m_all);
}

void SqliteStore::vacuum()
{
    exec("VACUUM");
}
