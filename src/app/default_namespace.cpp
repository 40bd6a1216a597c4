/*
 * Builds a default namespace from three randomly picked given names and a random hexadecimal
 * suffix, the random source either passed in or the global generator.
 */
#include "app/default_namespace.h"

#include <QRandomGenerator>

QStringList GivenNames() {
  return {"Diane",      "Calandra", "Darlene",  "Hattie",   "Les",     "Reagan",  "Sonny",
          "Hobert",     "Inell",    "Lisandra", "Maryetta", "Gino",    "Irish",   "Lory",
          "Aja",        "Wendi",    "Lourie",   "Fidel",    "Emiko",   "Brandee", "Winona",
          "Antoinette", "Twanda",   "Caren",    "Yi",       "Marilyn", "Marquis", "Dyan",
          "Antoine",    "Alisa",    "Chandra",  "Hyacinth", "Madge",   "Daniele", "Solange",
          "Rhoda",      "Drusilla", "Aiko",     "Jorge",    "Mack",    "Teresa",  "Conception",
          "Vashti",     "Ellena",   "Oleta",    "Maegan",   "Emmett",  "Oda",     "Olympia",
          "Casandra"};
}

QString MakeDefaultNamespace(const QStringList& givenNames, const RandomBelow& random) {
  QString result;
  // An empty list gives an empty namespace, and no random draw is made.
  if (givenNames.isEmpty()) return result;
  // Each pick draws on its own, so a name may repeat; the modulo keeps the index inside the list
  // even if the source returns a value at or above the bound.
  for (int pick = 0; pick < 3; ++pick) {
    const auto count = static_cast<quint32>(givenNames.size());
    result += givenNames[static_cast<int>(random(count) % count)];
  }
  // The draw is below 65536, so at most four hex digits: a draw of 31 gives "1F".
  result += QString::number(random(65536) % 65536, 16).toUpper();
  return result;
}

QString MakeDefaultNamespace(const QStringList& givenNames) {
  return MakeDefaultNamespace(
      givenNames, [](quint32 bound) { return QRandomGenerator::global()->bounded(bound); });
}
