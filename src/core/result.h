// Result: how every core operation reports failure. Success or an error text the user can
// read, plus per-entry diagnostics for loads (this entry is not JSON, this one has a kind
// we do not edit), so a window can stay quiet and a command-line tool can print every reason.
// No exceptions cross a component's boundary.
#pragma once

#include <QString>

#include <optional>
#include <utility>
#include <vector>

// One remark about one entry of something read: a zip entry path, a file name, a recipe id.
struct EntryDiagnostic {
  QString entry;
  QString reason;
  bool operator==(const EntryDiagnostic&) const = default;
};

// The outcome of an operation that gives nothing back but success or failure.
class Status {
 public:
  Status() = default;
  static Status Failure(QString error) {
    Status status;
    status.failed_ = true;
    status.error_ = std::move(error);
    return status;
  }
  bool ok() const { return !failed_; }
  explicit operator bool() const { return ok(); }
  // Empty on success.
  const QString& error() const { return error_; }
  std::vector<EntryDiagnostic> diagnostics;

 private:
  bool failed_ = false;
  QString error_;
};

// A value, or an error text. Diagnostics may come with either.
template <class T>
class Result {
 public:
  Result(T value) : value_(std::move(value)) {}  // NOLINT: a value converts to success
  static Result Failure(QString error) { return Result(std::move(error), 0); }
  static Result Failure(const Status& status) {
    Result result(status.error(), 0);
    result.diagnostics = status.diagnostics;
    return result;
  }
  bool ok() const { return value_.has_value(); }
  explicit operator bool() const { return ok(); }
  const QString& error() const { return error_; }
  T& value() { return *value_; }
  const T& value() const { return *value_; }
  T* operator->() { return &*value_; }
  const T* operator->() const { return &*value_; }
  T& operator*() { return *value_; }
  const T& operator*() const { return *value_; }
  std::vector<EntryDiagnostic> diagnostics;

 private:
  Result(QString error, int) : error_(std::move(error)) {}
  std::optional<T> value_;
  QString error_;
};
