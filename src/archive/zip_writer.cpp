#include "archive/zip_writer.h"

#include <QSaveFile>

#include <archive.h>
#include <archive_entry.h>

namespace {

// Every entry carries this time stamp (2000-01-01 00:00:00 UTC) and no owner, so saving the
// same library twice gives byte-identical archives.
constexpr time_t kFixedMtime = 946684800;

}  // namespace

struct ZipWriter::Impl {
  explicit Impl(QIODevice& device) : out(device) {}
  ~Impl() {
    // libarchive finishes an unclosed archive when it is freed; the device may be gone by
    // then, so nothing more may reach it.
    detached = true;
    if (archive) archive_write_free(archive);
  }

  static la_ssize_t Write(struct archive*, void* client, const void* data, size_t size) {
    auto* self = static_cast<Impl*>(client);
    // Once the device has refused a write nothing more reaches it, but libarchive is told the
    // bytes went out: a failed write in the middle of an entry would leave libarchive's
    // compressor allocated for good. The refusal is reported from deviceError instead.
    if (self->detached || !self->deviceError.isEmpty()) return static_cast<la_ssize_t>(size);
    const qint64 written = self->out.write(static_cast<const char*>(data), qint64(size));
    if (written != qint64(size)) {
      self->deviceError = self->out.errorString();
      if (self->deviceError.isEmpty() || self->deviceError == QLatin1String("Unknown error"))
        self->deviceError = QStringLiteral("the file could not be written");
    }
    return static_cast<la_ssize_t>(size);
  }

  QString failure(const QString& what) const {
    if (!deviceError.isEmpty()) return what + QStringLiteral(": ") + deviceError;
    const char* text = archive ? archive_error_string(archive) : nullptr;
    if (text && *text) return what + QStringLiteral(": ") + QString::fromUtf8(text);
    return what;
  }

  QIODevice& out;
  struct archive* archive = nullptr;
  QString deviceError;
  bool detached = false;
};

ZipWriter::ZipWriter(QIODevice& out) : impl_(std::make_unique<Impl>(out)) {
  if (!out.isOpen() || !out.isWritable()) {
    error_ = QStringLiteral("The output is not open for writing");
    return;
  }
  impl_->archive = archive_write_new();
  struct archive* a = impl_->archive;
  if (!a || archive_write_set_format_zip(a) != ARCHIVE_OK ||
      archive_write_set_format_option(a, "zip", "compression", "deflate") != ARCHIVE_OK ||
      archive_write_set_format_option(a, "zip", "compression-level", "9") != ARCHIVE_OK ||
      // Names are marked as UTF-8, whatever the process locale, so other tools read them right.
      archive_write_set_format_option(a, "zip", "hdrcharset", "UTF-8") != ARCHIVE_OK ||
      // Hand every piece straight to the device: no padding to blocks, and a refused write
      // shows at the entry that caused it.
      archive_write_set_bytes_per_block(a, 0) != ARCHIVE_OK) {
    error_ = impl_->failure(QStringLiteral("The zip writer could not be set up"));
    return;
  }
  if (archive_write_open2(a, impl_.get(), nullptr, &Impl::Write, nullptr, nullptr) != ARCHIVE_OK) {
    error_ = impl_->failure(QStringLiteral("The zip archive could not be started"));
    return;
  }
  ok_ = true;
}

ZipWriter::~ZipWriter() = default;

bool ZipWriter::addEntry(const QString& name, const QByteArray& bytes) {
  if (!ok_ || closed_) return false;
  struct archive_entry* entry = archive_entry_new();
  if (!entry) {
    ok_ = false;
    error_ = QStringLiteral("Out of memory");
    return false;
  }
  const QByteArray path = name.toUtf8();
  archive_entry_set_pathname_utf8(entry, path.constData());
  archive_entry_set_filetype(entry, AE_IFREG);
  archive_entry_set_perm(entry, 0644);
  archive_entry_set_uid(entry, 0);
  archive_entry_set_gid(entry, 0);
  archive_entry_set_mtime(entry, kFixedMtime, 0);
  archive_entry_set_size(entry, bytes.size());

  struct archive* a = impl_->archive;
  bool written = archive_write_header(a, entry) == ARCHIVE_OK;
  archive_entry_free(entry);
  if (written && !bytes.isEmpty())
    written = archive_write_data(a, bytes.constData(), size_t(bytes.size())) == bytes.size();
  if (written) written = archive_write_finish_entry(a) == ARCHIVE_OK;
  if (!written || !impl_->deviceError.isEmpty()) {
    ok_ = false;
    error_ = impl_->failure(QStringLiteral("The entry \"%1\" could not be written").arg(name));
    return false;
  }
  return true;
}

bool ZipWriter::close() {
  if (closed_) return ok_;
  closed_ = true;
  if (!impl_->archive) return false;
  const bool closedCleanly = archive_write_close(impl_->archive) == ARCHIVE_OK;
  if (ok_ && (!closedCleanly || !impl_->deviceError.isEmpty())) {
    ok_ = false;
    error_ = impl_->failure(QStringLiteral("The zip archive could not be completed"));
  }
  return ok_;
}

bool WriteFileAtomically(const QString& path, const QByteArray& bytes, QString* error) {
  QSaveFile file(path);
  const auto fail = [&](const QString& what) {
    if (error) *error = what + QStringLiteral(": ") + file.errorString();
    file.cancelWriting();
    return false;
  };
  if (!file.open(QIODevice::WriteOnly)) return fail(QStringLiteral("Cannot create the file"));
  // flush() before commit(): commit() does not look at a failure of the bytes still in the
  // buffer (a full disk) and would rename the cut-off file over the old one.
  if (file.write(bytes) != bytes.size() || !file.flush()) {
    return fail(QStringLiteral("Cannot write the file"));
  }
  if (!file.commit()) {
    if (error) *error = QStringLiteral("Cannot save the file: ") + file.errorString();
    return false;
  }
  return true;
}
