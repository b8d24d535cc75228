/*
 * Turns a load report into the French message shown after the expressions file is read, or an
 * empty string when there is nothing to say. A file read as UTF-8 gets a notice even though its
 * expressions were used.
 */
#include "ui/LoadProblemMessage.h"

#include <QFile>

QString LoadProblemMessage(const LoadReport& report, const std::filesystem::path& file) {
  // decodeName turns the path's bytes into text the way Qt decodes local file names.
  const QString name = QFile::decodeName(file.c_str());
  // Tested before WentWell, so that the UTF-8 notice appears even for a report that WentWell
  // accepts.
  if (report.read.outcome == ReadOutcome::Read && report.read.readAsUtf8)
    return QStringLiteral(
               "Le fichier des expressions est en UTF-8 :\n%1\n\n"
               "Ses expressions ont été lues comme telles. Il sera enregistré au format du programme "
               "(Windows-1252) lorsque vous enregistrerez les expressions.")
        .arg(name);
  if (report.WentWell()) return {};
  const QString reason = QString::fromUtf8(report.read.reason);
  switch (report.read.outcome) {
    // A report that is Read but did not go well falls through to the empty result at the end.
    case ReadOutcome::Read:
      break;
    case ReadOutcome::Missing:
      // The reason shown here comes from writing the default file, not from the read.
      return QStringLiteral(
                 "Le fichier des expressions n'a pas pu être créé :\n%1\n\n%2\n\n"
                 "Les listes par défaut sont utilisées.")
          .arg(name, QString::fromUtf8(report.defaultsWritten->reason));
    case ReadOutcome::OpenFailed:
      return QStringLiteral(
                 "Le fichier des expressions n'a pas pu être ouvert :\n%1\n\n%2\n\n"
                 "Les listes par défaut sont utilisées ; le fichier n'a pas été modifié. "
                 "Enregistrer les expressions remplacerait son contenu.")
          .arg(name, reason);
    case ReadOutcome::ReadFailed:
      // The line number tells the user where reading stopped; only the expressions before it are
      // in use.
      return QStringLiteral(
                 "Le fichier des expressions n'a pas pu être lu jusqu'au bout :\n%1\n\n"
                 "Ligne %2 : %3\n\n"
                 "Seules les expressions qui précèdent cette ligne sont utilisées ; le fichier n'a pas été "
                 "modifié. Enregistrer les expressions remplacerait son contenu.")
          .arg(name, QString::number(report.read.line), reason);
    case ReadOutcome::NoMemory:
      return QStringLiteral(
                 "Le fichier des expressions est trop volumineux pour la mémoire disponible :\n%1\n\n"
                 "Les listes par défaut sont utilisées ; le fichier n'a pas été modifié. "
                 "Enregistrer les expressions remplacerait son contenu.")
          .arg(name);
  }
  // Reached by Read and by any outcome value outside the cases above.
  return {};
}
