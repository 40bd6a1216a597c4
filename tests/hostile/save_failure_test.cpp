// Files the user keeps, written where they cannot be: into a folder that is not writable, or
// onto a disk that fills up (the file size limit of the process stands in for the full disk).
// The old file stays byte for byte, no temporary file is left, and the failure is reported.
// The disk may fill at the very end, while the last bytes still wait in the file's buffer:
// that failure too must be seen before the new file replaces the old one. tests/library holds
// the datapack's failures in the middle of the archive.
#include "archive/atomic_file.h"
#include "format/recipe_writer.h"
#include "library/datapack_save.h"
#include "library/recipe_file.h"
#include "support/fixtures.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <unistd.h>

#include <csignal>

namespace {

// While alive, no file of this process may grow beyond `bytes`: writes past it fail as they
// would on a full disk.
class DiskFull {
 public:
  explicit DiskFull(rlim_t bytes) {
    ::getrlimit(RLIMIT_FSIZE, &saved_);
    savedHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit limited = saved_;
    limited.rlim_cur = bytes;
    active_ = ::setrlimit(RLIMIT_FSIZE, &limited) == 0;
  }
  ~DiskFull() {
    ::setrlimit(RLIMIT_FSIZE, &saved_);
    std::signal(SIGXFSZ, savedHandler_);
  }
  DiskFull(const DiskFull&) = delete;
  DiskFull& operator=(const DiskFull&) = delete;
  bool active() const { return active_; }

 private:
  struct rlimit saved_ {};
  void (*savedHandler_)(int) = nullptr;
  bool active_ = false;
};

Recipe NineIngredients() {
  Recipe recipe;
  recipe.type = kCraftingShapeless;
  for (int i = 0; i < 9; ++i) {
    recipe.ingredients.push_back(
        IngredientEntry{{QStringLiteral("minecraft:ingredient_number_%1").arg(i)}});
  }
  recipe.result = {QStringLiteral("minecraft:result"), 9};
  return recipe;
}

class SaveFailure : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(QDir().mkpath(folder));
    ASSERT_TRUE(fixtures::WriteFile(target, old));
  }
  void ExpectOldFileKept() {
    EXPECT_EQ(fixtures::ReadFile(target), old);
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList{"kept"});
  }

  QTemporaryDir dir;
  const QString folder = dir.filePath(QStringLiteral("out"));
  const QString target = folder + QStringLiteral("/kept");
  const QByteArray old = "the file saved last time";
};

TEST_F(SaveFailure, ExportOntoAFullDiskKeepsTheOldFile) {
  const QByteArray bytes = *ComposeRecipeJson(NineIngredients(), OldestRow());
  for (const rlim_t room : {rlim_t{0}, rlim_t{100}, rlim_t(bytes.size() - 1)}) {
    Status result;
    {
      DiskFull full(room);
      ASSERT_TRUE(full.active());
      result = ExportRecipeFile(target, NineIngredients(), OldestRow());
    }
    EXPECT_FALSE(result.ok()) << room;
    EXPECT_FALSE(result.error().isEmpty()) << room;
    ExpectOldFileKept();
  }
  EXPECT_TRUE(
      ExportRecipeFile(target, NineIngredients(), OldestRow()).ok());  // with room again it works
}

TEST_F(SaveFailure, DatapackFillingTheDiskWithItsLastBytesKeepsTheOldFile) {
  RecipeCollection library;
  library.entries = {RecipeEntry{QStringLiteral("nine.json"), NineIngredients()}};
  const QString reference = dir.filePath(QStringLiteral("reference.zip"));
  const DatapackContent content =
      NewDatapackContent(QStringLiteral("p"), QString(), OldestRow(), library);
  ASSERT_TRUE(SaveDatapack(reference, content).ok());
  const qint64 size = QFileInfo(reference).size();
  Status result;
  {
    DiskFull full(rlim_t(size - 1));
    ASSERT_TRUE(full.active());
    result = SaveDatapack(target, content);
  }
  EXPECT_FALSE(result.ok());
  EXPECT_FALSE(result.error().isEmpty());
  ExpectOldFileKept();
}

TEST_F(SaveFailure, AnyFileOntoAFullDiskKeepsTheOldFile) {
  Status saved;
  {
    DiskFull full(10);
    ASSERT_TRUE(full.active());
    saved = WriteFileAtomically(target, QByteArray("a document of some length"));
  }
  EXPECT_FALSE(saved.ok());
  EXPECT_FALSE(saved.error().isEmpty());
  ExpectOldFileKept();
}

TEST_F(SaveFailure, ExportIntoAnUnwritableFolderKeepsTheOldFile) {
  ASSERT_TRUE(QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
  const bool binding = ::access(folder.toLocal8Bit().constData(), W_OK) != 0;
  const Status result =
      binding ? ExportRecipeFile(target, NineIngredients(), OldestRow()) : Status{};
  QFile::setPermissions(folder,
                        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  if (!binding) GTEST_SKIP() << "permissions do not bind this user (root)";
  EXPECT_FALSE(result.ok());
  EXPECT_FALSE(result.error().isEmpty());
  ExpectOldFileKept();
}

}  // namespace
