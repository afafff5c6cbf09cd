#include "platform/engine/Preferences.h"

#include <sqlite3.h>

#include "platform/core/Log.h"

namespace quarnel {
namespace {

// Owns a connection; closes it on every path.
class Database {
 public:
  Database(const std::filesystem::path& file, int flags) {
    if (sqlite3_open_v2(file.c_str(), &db_, flags, nullptr) != SQLITE_OK) {
      error_ = db_ ? sqlite3_errmsg(db_) : "cannot open";
      sqlite3_close(db_);
      db_ = nullptr;
    }
  }
  ~Database() { sqlite3_close(db_); }
  sqlite3* get() const { return db_; }
  const std::string& error() const { return error_; }
  bool Exec(const char* sql) {
    char* message = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &message) == SQLITE_OK) return true;
    error_ = message ? message : sqlite3_errmsg(db_);
    sqlite3_free(message);
    return false;
  }

 private:
  sqlite3* db_ = nullptr;
  std::string error_;
};

class Statement {
 public:
  Statement(sqlite3* db, const char* sql) { sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr); }
  ~Statement() { sqlite3_finalize(stmt_); }
  sqlite3_stmt* get() const { return stmt_; }

 private:
  sqlite3_stmt* stmt_ = nullptr;
};

constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS preferences (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, "
    "int_value INTEGER, text_value TEXT)";
constexpr int kKindString = 0;
constexpr int kKindInt = 1;

}  // namespace

Preferences::Preferences(std::filesystem::path file) : file_(std::move(file)) {
  LoadFile();
}

void Preferences::LoadFile() {
  if (file_.empty()) return;
  std::error_code ec;
  if (!std::filesystem::exists(file_, ec)) return;
  Database db(file_, SQLITE_OPEN_READONLY);
  if (!db.get()) {
    Log::Warning("Stored preferences '" + file_.string() + "' cannot be opened (" + db.error() +
                 "); starting empty");
    return;
  }
  Statement select(db.get(), "SELECT key, kind, int_value, text_value FROM preferences");
  if (!select.get()) {
    Log::Warning("Stored preferences '" + file_.string() + "' are damaged (" + sqlite3_errmsg(db.get()) +
                 "); starting empty");
    return;
  }
  std::map<std::string, Value> loaded;
  int rc;
  while ((rc = sqlite3_step(select.get())) == SQLITE_ROW) {
    const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(select.get(), 0));
    if (!key) continue;
    if (sqlite3_column_int(select.get(), 1) == kKindInt) {
      loaded[key] = static_cast<int>(sqlite3_column_int64(select.get(), 2));
    } else {
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(select.get(), 3));
      const int bytes = sqlite3_column_bytes(select.get(), 3);
      loaded[key] = text ? std::string(text, static_cast<std::size_t>(bytes)) : std::string();
    }
  }
  if (rc != SQLITE_DONE) {
    Log::Warning("Stored preferences '" + file_.string() + "' are damaged (" + sqlite3_errmsg(db.get()) +
                 "); starting empty");
    return;
  }
  values_ = std::move(loaded);
}

bool Preferences::HasKey(const std::string& key) const {
  return values_.count(key) > 0;
}

std::string Preferences::GetString(const std::string& key, const std::string& fallback) const {
  auto it = values_.find(key);
  if (it == values_.end()) return fallback;
  const auto* s = std::get_if<std::string>(&it->second);
  return s ? *s : fallback;
}

int Preferences::GetInt(const std::string& key, int fallback) const {
  auto it = values_.find(key);
  if (it == values_.end()) return fallback;
  const auto* i = std::get_if<int>(&it->second);
  return i ? *i : fallback;
}

void Preferences::SetString(const std::string& key, std::string value) {
  values_[key] = std::move(value);
}
void Preferences::SetInt(const std::string& key, int value) {
  values_[key] = value;
}
void Preferences::DeleteKey(const std::string& key) {
  values_.erase(key);
}
void Preferences::DeleteAll() {
  values_.clear();
}

bool Preferences::Flush() {
  if (file_.empty()) return true;
  std::error_code ec;
  std::filesystem::create_directories(file_.parent_path(), ec);
  auto fail = [&](const std::string& why) {
    Log::Error("Cannot write stored preferences '" + file_.string() + "': " + why);
    return false;
  };
  auto write = [&]() -> int {  // SQLITE_OK, or SQLITE_NOTADB / another code on failure
    Database db(file_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    if (!db.get()) return SQLITE_CANTOPEN;
    if (!db.Exec("BEGIN IMMEDIATE"))
      return sqlite3_errcode(db.get()) ? sqlite3_errcode(db.get()) : SQLITE_ERROR;
    if (!db.Exec(kSchema) || !db.Exec("DELETE FROM preferences")) {
      const int code = sqlite3_errcode(db.get());
      db.Exec("ROLLBACK");
      return code ? code : SQLITE_ERROR;
    }
    Statement insert(db.get(),
                     "INSERT INTO preferences (key, kind, int_value, text_value) VALUES (?, ?, ?, ?)");
    if (!insert.get()) return SQLITE_ERROR;
    for (const auto& [key, value] : values_) {
      sqlite3_reset(insert.get());
      sqlite3_clear_bindings(insert.get());
      sqlite3_bind_text(insert.get(), 1, key.c_str(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
      if (const int* i = std::get_if<int>(&value)) {
        sqlite3_bind_int(insert.get(), 2, kKindInt);
        sqlite3_bind_int64(insert.get(), 3, *i);
      } else {
        const std::string& s = std::get<std::string>(value);
        sqlite3_bind_int(insert.get(), 2, kKindString);
        sqlite3_bind_text(insert.get(), 4, s.c_str(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
      }
      if (sqlite3_step(insert.get()) != SQLITE_DONE) {
        const int code = sqlite3_errcode(db.get());
        db.Exec("ROLLBACK");
        return code ? code : SQLITE_ERROR;
      }
    }
    if (!db.Exec("COMMIT")) {
      const int code = sqlite3_errcode(db.get());
      db.Exec("ROLLBACK");
      return code ? code : SQLITE_ERROR;
    }
    return SQLITE_OK;
  };
  int rc = write();
  if (rc == SQLITE_NOTADB || rc == SQLITE_CORRUPT) {
    // A damaged file was logged at start-up; replace it with what memory holds.
    Log::Warning("Replacing damaged stored preferences '" + file_.string() + "'");
    std::filesystem::remove(file_, ec);
    rc = write();
  }
  if (rc != SQLITE_OK) return fail(sqlite3_errstr(rc));
  return true;
}

}  // namespace quarnel
