/*
 * Supplies the nine default expression lists. They are written in UTF-8 in the source and
 * converted to Windows-1252 once, on first use, into one VectorStore::Lists that every later
 * caller shares.
 */
#include "generator/DefaultLists.h"

#include <stdexcept>

#include "generator/Cp1252.h"

namespace {

// Kept in UTF-8 here so that the source stays readable; converted once.
const std::vector<std::vector<const char*>> kDefaultsUtf8 = {
    {"malgré tout", "cependant", "en outre", "toutefois", "certes", "bien entendu", "mais", "néanmoins", "de plus",
     "par contre", "donc", "or", "en revanche"},
    {"avec", "considérant", "où que nous mène", "eu égard à", "vu", "en ce qui concerne", "dans le cas particulier de",
     "quelle que soit", "du fait de", "tant que durera"},
    {"la situation", "la conjoncture", "la crise", "l'inertie", "l'impasse", "l'extrémité", "la bureaucratie",
     "la sinistrose", "la dualité de la situation", "la baisse de confiance"},
    {"présente", "actuelle", "qui nous occupe", "qui est la nôtre", "induite", "conjoncturelle", "contemporaine",
     "de cette fin de siècle", "de la société", "de ces derniers temps", "structurelle", "managériale"},
    {"il convient d#", "il faut", "on se doit d#", "il est préférable d#", "il serait intéressant d#",
     "il ne faut pas oublier d#", "on ne peut se passer d#", "il est nécessaire d#", "il serait bon d#",
     "il faut de toute urgence"},
    {"étudier", "examiner", "ne pas négliger", "prendre en considération", "anticiper", "se préoccuper d#",
     "s'intéresser à", "avoir à l'esprit", "se remémorer", "imaginer"},
    {"toutes les", "chacune des", "la majorité des", "toutes les", "l'ensemble des", "la totalité des", "la somme des",
     "la globalité des", "la plupart des", "certaines", "une minorité d#"},
    {"solutions", "issues", "problématiques", "erreurs", "voies", "alternatives", "éventualités", "possibilités",
     "inepties"},
    {"envisageables", "pertinentes", "déjà en notre possession", "s'offrant à nous", "de bon sens", "évidentes",
     "possibles", "admissibles", "potentielles", "connues"},
};

VectorStore::Lists Convert() {
  VectorStore::Lists lists;
  // Walks the table row by row up to the size of Lists. at() throws std::out_of_range if the table
  // has fewer rows, and rows beyond that size are never read. Entries keep their order, repeats
  // included.
  for (std::size_t list = 0; list < lists.size(); ++list)
    for (const char* utf8 : kDefaultsUtf8.at(list)) {
      auto text = cp1252::FromUtf8(utf8);
      // A default that Windows-1252 cannot hold makes the whole conversion throw, instead of
      // dropping that text.
      if (!text) throw std::logic_error("default expression outside Windows-1252");
      lists[list].push_back(std::move(*text));
    }
  return lists;
}

}  // namespace

const VectorStore::Lists& DefaultLists() {
  // A function-local static is built on the first call, and its initialisation is thread-safe
  // under the language's rules. If Convert throws, the next call tries again. The returned
  // reference stays valid for the rest of the program.
  static const VectorStore::Lists lists = Convert();
  return lists;
}
