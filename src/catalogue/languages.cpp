// LoadLanguages and ApplyLanguage: the item-name languages of "language.json".
#include "catalogue/catalogue.h"

#include <algorithm>

namespace {

QString FirstUnderscoreField(const QString& code) {
  const qsizetype cut = code.indexOf(QLatin1Char('_'));
  return cut < 0 ? code : code.left(cut);
}

// Only blanks are trimmed: a translation is shown as it is otherwise.
QString TrimSpaces(const QString& text) {
  qsizetype begin = 0;
  qsizetype end = text.size();
  while (begin < end && text[begin] == QLatin1Char(' ')) ++begin;
  while (end > begin && text[end - 1] == QLatin1Char(' ')) --end;
  return text.mid(begin, end - begin);
}

}  // namespace

void LoadLanguages(Catalogue& catalogue, ResourceArchive& archive, JsonCursor& json) {
  catalogue.languages.clear();
  catalogue.currentLanguage = -1;
  if (JsonOpenEntry(json, archive, QStringLiteral("language.json"))) {
    if (json.JsonEnterMembers(QStringLiteral("id"))) {
      while (json.JsonNextMember()) {
        const QString& code = json.JsonMemberKey();
        catalogue.languages.push_back(Language{code, FirstUnderscoreField(code),
                                               json.JsonGetString(QStringLiteral("name"), {}),
                                               json.JsonGetString(QStringLiteral("region"), {})});
      }
      json.JsonLeaveMembers();
    }
    json.JsonCloseDocument();
  }
  std::sort(catalogue.languages.begin(), catalogue.languages.end(),
            [](const Language& a, const Language& b) { return a.code < b.code; });
  catalogue.languages.insert(catalogue.languages.begin(),
                             Language{QStringLiteral("mine_mine"), QStringLiteral("mine"),
                                      QStringLiteral("Minecraft IDs"), QString()});
}

void ApplyLanguage(Catalogue& catalogue, ResourceArchive& archive, JsonCursor& json,
                   const QString& code) {
  const QString base = FirstUnderscoreField(code);
  // Of the names in every language only this language's are read: the rest of the document
  // is checked as it is parsed but not kept, which spares building thousands of strings.
  const JsonPrune prune{
      {QStringList{QStringLiteral("items")}, QStringList(), QStringList{code, base}}};
  if (!JsonOpenEntry(json, archive, QStringLiteral("language.json"), &prune)) return;
  // Walk the translations and look each item up, rather than looking every item up among
  // the translations: both are one pass, and this one needs no search in the document.
  // Tags are never renamed, so "#" keys are passed over.
  if (json.JsonEnterMembers(QStringLiteral("items"))) {
    while (json.JsonNextMember()) {
      const QString& id = json.JsonMemberKey();
      if (id.startsWith(QLatin1Char('#'))) continue;
      const JsonValue* names = json.JsonGetValue(QString());
      if (names == nullptr || !names->isObject()) continue;
      Item* item = catalogue.FindItem(id);
      if (item == nullptr) continue;
      const QString byBase = json.JsonGetString(base, SecondIdField(id));
      item->name = TrimSpaces(json.JsonGetString(code, byBase));
    }
    json.JsonLeaveMembers();
  }
  json.JsonCloseDocument();
}
