/*
 * Thin RAII layer over the SQLite C API: a Database owns one connection, and each Statement owns
 * one prepared statement compiled on it and finalized when destroyed. Callers bind parameters,
 * then step() through rows or run() to the end, reading columns between steps. Every SQLite
 * failure becomes a Database::Error carrying the connection's message, and raw SQL such as
 * transaction control goes through execute().
 */
#include "Database.h"

#include <sqlite3.h>

namespace {
[[noreturn]] void fail(sqlite3 *db, const char *what)
{
    throw Database::Error(std::string(what) + ": " + (db ? sqlite3_errmsg(db) : "out of memory"));
}
} // namespace

Database::Statement::Statement(sqlite3 *db, std::string_view sql) : m_db(db)
{
    // Only the first statement in sql is compiled. The length is passed, so the view needs no
    // terminating NUL.
    if (sqlite3_prepare_v2(db, sql.data(), int(sql.size()), &m_stmt, nullptr) != SQLITE_OK)
        fail(db, "prepare");
}

Database::Statement::~Statement()
{
    if (m_stmt)
        sqlite3_finalize(m_stmt);
}

Database::Statement::Statement(Statement &&other) noexcept : m_db(other.m_db), m_stmt(other.m_stmt)
{
    other.m_stmt = nullptr;
}

Database::Statement &Database::Statement::bind(int index, std::int64_t value)
{
    if (sqlite3_bind_int64(m_stmt, index, value) != SQLITE_OK)
        fail(m_db, "bind");
    return *this;
}

Database::Statement &Database::Statement::bind(int index, std::string_view value)
{
    // SQLITE_TRANSIENT makes SQLite copy the bytes, so the view may end as soon as bind returns.
    if (sqlite3_bind_text(m_stmt, index, value.data(), int(value.size()), SQLITE_TRANSIENT) != SQLITE_OK)
        fail(m_db, "bind");
    return *this;
}

Database::Statement &Database::Statement::bind(int index, const std::optional<std::string> &value)
{
    return value ? bind(index, std::string_view(*value)) : bindNull(index);
}

Database::Statement &Database::Statement::bindNull(int index)
{
    if (sqlite3_bind_null(m_stmt, index) != SQLITE_OK)
        fail(m_db, "bind");
    return *this;
}

bool Database::Statement::step()
{
    const int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    // Any other result throws, such as a constraint failure or a lock still held after the busy
    // time-out.
    fail(m_db, "step");
}

void Database::Statement::run()
{
    while (step()) {
    }
}

std::int64_t Database::Statement::integer(int column) const
{
    return sqlite3_column_int64(m_stmt, column);
}

std::string Database::Statement::text(int column) const
{
    const auto *p = reinterpret_cast<const char *>(sqlite3_column_text(m_stmt, column));
    // NULL reads as an empty string; optionalText tells the two apart. The byte count is taken
    // after the text, so it measures that UTF-8 form and keeps embedded NULs.
    return p ? std::string(p, size_t(sqlite3_column_bytes(m_stmt, column))) : std::string();
}

std::optional<std::string> Database::Statement::optionalText(int column) const
{
    if (isNull(column))
        return std::nullopt;
    return text(column);
}

std::optional<std::int64_t> Database::Statement::optionalInteger(int column) const
{
    if (isNull(column))
        return std::nullopt;
    return integer(column);
}

bool Database::Statement::isNull(int column) const
{
    return sqlite3_column_type(m_stmt, column) == SQLITE_NULL;
}

Database::Database(const std::string &path)
{
    // NOMUTEX leaves this connection without SQLite's own locking, so only one thread may use it
    // at a time.
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    if (sqlite3_open_v2(path.c_str(), &m_db, flags, nullptr) != SQLITE_OK) {
        const std::string message = m_db ? sqlite3_errmsg(m_db) : "out of memory";
        // SQLite can hand back a handle even when opening fails, and that handle must still be
        // closed.
        sqlite3_close(m_db);
        m_db = nullptr;
        throw Error("cannot open database " + path + ": " + message);
    }
    sqlite3_busy_timeout(m_db, 5000);
}

Database::~Database()
{
    sqlite3_close_v2(m_db);
}

void Database::execute(const char *sql)
{
    char *message = nullptr;
    // sqlite3_exec runs each semicolon-separated statement in sql. Its message is copied before
    // sqlite3_free releases it.
    if (sqlite3_exec(m_db, sql, nullptr, nullptr, &message) != SQLITE_OK) {
        const std::string text = message ? message : "unknown error";
        sqlite3_free(message);
        throw Error(text);
    }
}

std::int64_t Database::lastInsertId() const
{
    // Both report the latest statement on this connection, so they are only meaningful when read
    // before another statement runs on it.
    return sqlite3_last_insert_rowid(m_db);
}

int Database::changes() const
{
    return sqlite3_changes(m_db);
}
