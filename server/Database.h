#pragma once
// A small SQLite wrapper: one connection, prepared statements only. Not thread-safe by itself;
// the backend serialises access with its own mutex.
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

class Database
{
public:
    class Error : public std::runtime_error
    {
    public:
        using std::runtime_error::runtime_error;
    };

    class Statement
    {
    public:
        Statement(sqlite3 *db, std::string_view sql);
        ~Statement();
        Statement(Statement &&other) noexcept;
        Statement(const Statement &) = delete;
        Statement &operator=(const Statement &) = delete;
        Statement &operator=(Statement &&) = delete;

        // Parameters are numbered from 1, as in SQLite.
        Statement &bind(int index, std::int64_t value);
        Statement &bind(int index, std::string_view value);
        Statement &bind(int index, const std::string &value) { return bind(index, std::string_view(value)); }
        Statement &bind(int index, const char *value) { return bind(index, std::string_view(value)); }
        Statement &bind(int index, int value) { return bind(index, std::int64_t(value)); }
        Statement &bind(int index, const std::optional<std::string> &value);
        Statement &bindNull(int index);

        // Advances to the next row; false when done. Throws on error.
        bool step();
        // Runs a statement that returns no rows.
        void run();

        std::int64_t integer(int column) const;
        std::string text(int column) const;
        std::optional<std::string> optionalText(int column) const;
        std::optional<std::int64_t> optionalInteger(int column) const;
        bool isNull(int column) const;

    private:
        sqlite3 *m_db;
        sqlite3_stmt *m_stmt = nullptr;
    };

    explicit Database(const std::string &path);
    ~Database();
    Database(const Database &) = delete;
    Database &operator=(const Database &) = delete;

    Statement prepare(std::string_view sql) { return Statement(m_db, sql); }
    // Runs constant SQL text (schema, pragmas, transactions); never built from input.
    void execute(const char *sql);
    std::int64_t lastInsertId() const;
    int changes() const;

private:
    sqlite3 *m_db = nullptr;
};

// Commits on commit(), rolls back when left without it.
class Transaction
{
public:
    explicit Transaction(Database &db) : m_db(db) { m_db.execute("BEGIN IMMEDIATE"); }
    ~Transaction()
    {
        if (!m_done) {
            try {
                m_db.execute("ROLLBACK");
            } catch (...) {
            }
        }
    }
    void commit()
    {
        m_db.execute("COMMIT");
        m_done = true;
    }
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;

private:
    Database &m_db;
    bool m_done = false;
};
