/*
 * Checks where the program looks for its resource archive, using a fresh temporary folder that
 * stands in for a machine's working folder, program folder, installation prefix and data folders.
 * Each test builds a Layout, then holds a DataFolders object for as long as it runs so that the
 * XDG data variables point into that layout. It then writes archive files into some places and
 * checks that FindResourceArchive returns the first candidate holding a file. It also checks the
 * working folder's path when none exists, and the full ordered candidate list from
 * ResourceArchiveCandidates.
 */
#include "app/resource_location.h"

#include "support/fixtures.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

// The places an archive can be in, laid out in one temporary folder the way a user's machine
// has them: a working folder, an installation prefix, the user's data folder and two system
// data folders.
enum Place { Working, BesideProgram, PrefixShare, DataHome, DataDir, SecondDataDir };

// Each place maps to its own subfolder of the one temporary root; Dir only builds the path, so
// tests create the folders themselves with mkpath.
struct Layout {
  QTemporaryDir root;
  QString Dir(Place place) const {
    switch (place) {
      case Working:
        return root.filePath("work");
      case BesideProgram:
        return root.filePath("prefix/bin");
      case PrefixShare:
        return root.filePath("prefix/share/tessaline");
      case DataHome:
        return root.filePath("home/.local/share/tessaline");
      case DataDir:
        return root.filePath("usr-local-share/tessaline");
      case SecondDataDir:
        return root.filePath("usr-share/tessaline");
    }
    // Reached only for a value outside the six enumerators, so every path through Dir returns
    // something.
    return {};
  }
  QString Archive(Place place) const { return Dir(place) + "/minecraft_vanilla.zip"; }
};

// Points the data folders at the layout's for as long as it lives, so no archive installed on
// the machine running the test is found.
class DataFolders {
 public:
  // The previous values are read before anything is overwritten so the destructor can put them
  // back; the system list is colon-separated with usr-local-share first, which is what places
  // DataDir ahead of SecondDataDir.
  explicit DataFolders(const Layout& layout)
      : home_(qgetenv("XDG_DATA_HOME")), dirs_(qgetenv("XDG_DATA_DIRS")) {
    qputenv("XDG_DATA_HOME", layout.root.filePath("home/.local/share").toUtf8());
    qputenv("XDG_DATA_DIRS",
            (layout.root.filePath("usr-local-share") + ":" + layout.root.filePath("usr-share"))
                .toUtf8());
  }
  ~DataFolders() {
    Restore("XDG_DATA_HOME", home_);
    Restore("XDG_DATA_DIRS", dirs_);
  }

 private:
  // qgetenv gives a null array for an unset variable, so a variable absent before the test is
  // removed again rather than left set to an empty value.
  static void Restore(const char* name, const QByteArray& value) {
    if (value.isNull()) {
      qunsetenv(name);
    } else {
      qputenv(name, value);
    }
  }
  QByteArray home_;
  QByteArray dirs_;
};

TEST(ResourceLocation, TheFirstPlaceHoldingTheArchiveWins) {
  struct Case {
    const char* what;
    std::vector<Place> files;
    std::optional<Place> folderNamedLikeTheArchive;
    Place expected;
  };
  // Each case lists where archive files exist and which place must win; in the last one a folder
  // sits at the working folder's archive path, and the expected PrefixShare shows such a folder is
  // not taken for the archive.
  const Case cases[] = {
      {"everywhere: the working folder",
       {Working, BesideProgram, PrefixShare, DataHome, DataDir, SecondDataDir},
       std::nullopt,
       Working},
      {"a portable copy: beside the program",
       {BesideProgram, PrefixShare, DataHome},
       {},
       BesideProgram},
      {"installed under a prefix", {PrefixShare, DataHome, DataDir}, {}, PrefixShare},
      {"the user's data folder before the system's", {DataHome, DataDir}, {}, DataHome},
      {"the system data folders in their order", {DataDir, SecondDataDir}, {}, DataDir},
      {"the last system data folder", {SecondDataDir}, {}, SecondDataDir},
      {"a folder of the archive's name is passed over", {PrefixShare}, Working, PrefixShare},
  };
  for (const Case& c : cases) {
    Layout layout;
    ASSERT_TRUE(layout.root.isValid());
    const DataFolders data(layout);
    // All six folders exist in every case, so only the presence of the archive file separates
    // them.
    for (Place place : {Working, BesideProgram, PrefixShare, DataHome, DataDir, SecondDataDir}) {
      ASSERT_TRUE(QDir().mkpath(layout.Dir(place)));
    }
    for (Place place : c.files) {
      ASSERT_TRUE(fixtures::WriteFile(layout.Archive(place), "zip")) << c.what;
    }
    if (c.folderNamedLikeTheArchive) {
      ASSERT_TRUE(QDir().mkpath(layout.Archive(*c.folderNamedLikeTheArchive)));
    }
    // The working and program folders are passed in directly, while the data folders come from the
    // environment that data has just set.
    EXPECT_EQ(FindResourceArchive(layout.Dir(Working), layout.Dir(BesideProgram)),
              layout.Archive(c.expected))
        << c.what;
  }
}

TEST(ResourceLocation, WithoutAnyArchiveThePathInTheWorkingFolder) {
  Layout layout;
  const DataFolders data(layout);
  ASSERT_TRUE(QDir().mkpath(layout.Dir(Working)));
  const QString found = FindResourceArchive(layout.Dir(Working), layout.Dir(BesideProgram));
  // The working folder's path is the fallback even though nothing exists there, as the next check
  // confirms.
  EXPECT_EQ(found, layout.Archive(Working));
  EXPECT_FALSE(QFileInfo::exists(found));
}

TEST(ResourceLocation, CandidatesAreAbsoluteAndInOrder) {
  Layout layout;
  const DataFolders data(layout);
  // A program started through a relative path still finds its installation.
  const QString relativeProgram =
      QDir::current().relativeFilePath(layout.Dir(BesideProgram)) + "/../bin";
  // PrefixShare is expected as prefix/share/tessaline even though the program folder was given as
  // a relative path ending in ../bin, so the candidates must come out absolute and normalised.
  const QStringList expected = {
      layout.Archive(Working),  layout.Archive(BesideProgram), layout.Archive(PrefixShare),
      layout.Archive(DataHome), layout.Archive(DataDir),       layout.Archive(SecondDataDir),
  };
  EXPECT_EQ(ResourceArchiveCandidates(layout.Dir(Working), relativeProgram), expected);
}

TEST(ResourceLocation, TheRunningProgramLooksInItsWorkingFolderFirst) {
  Layout layout;
  const DataFolders data(layout);
  ASSERT_TRUE(QDir().mkpath(layout.Dir(Working)));
  ASSERT_TRUE(fixtures::WriteFile(layout.Archive(Working), "zip"));
  // The current folder is restored before the check so a failing expectation cannot leave the
  // process inside the temporary folder; canonical paths are compared because the found path need
  // not be spelled like the layout's.
  const QString before = QDir::currentPath();
  ASSERT_TRUE(QDir::setCurrent(layout.Dir(Working)));
  const QString found = FindResourceArchive();
  QDir::setCurrent(before);
  EXPECT_EQ(QFileInfo(found).canonicalFilePath(),
            QFileInfo(layout.Archive(Working)).canonicalFilePath());
}

}  // namespace
