/*
 * Turns a failed file operation's errno into a French sentence the user reads. SystemReason gives
 * its own text for each errno it lists and falls back to the C library's text for any other.
 * NotARegularFileReason covers a path that exists but is not a regular file, a case no errno
 * names. Neither function keeps state, so they may be called in any order.
 */
#include "base/SystemReason.h"

#include <cerrno>
#include <cstring>

// Each case returns its text at once. For example, ENOSPC gives "Plus de place sur le disque".
std::string SystemReason(int error) {
  switch (error) {
    case EACCES:
      return "Accès refusé";
    case EPERM:
      return "Opération non permise";
    case ENOENT:
      return "Fichier ou dossier introuvable";
    case EMFILE:
      return "Trop de fichiers ouverts par le programme";
    case ENFILE:
      return "Trop de fichiers ouverts sur le système";
    case EIO:
      return "Erreur d'entrée-sortie sur le disque";
    case ENOSPC:
      return "Plus de place sur le disque";
    case EDQUOT:
      return "Quota de disque dépassé";
    case EFBIG:
      return "Fichier trop volumineux";
    case EROFS:
      return "Disque en lecture seule";
    case ELOOP:
      return "Trop de liens symboliques (une boucle de liens ?)";
    case EISDIR:
      return "C'est un dossier";
    case ENOTDIR:
      return "Un élément du chemin n'est pas un dossier";
    case ENAMETOOLONG:
      return "Nom de fichier trop long";
    case EBUSY:
      return "Fichier ou périphérique occupé";
    case ETXTBSY:
      return "Fichier en cours d'utilisation";
    case ENOMEM:
      return "Mémoire insuffisante";
    case EEXIST:
      return "Le fichier existe déjà";
    case EXDEV:
      return "Le fichier et son dossier ne sont pas sur le même disque";
    case ESTALE:
      return "Fichier réseau périmé";
    case EAGAIN:
      return "Ressource momentanément indisponible";
    case EOPNOTSUPP:
      return "Opération non prise en charge par ce système de fichiers";
    case ENXIO:
      return "Périphérique absent";
    case EINVAL:
      return "Argument invalide";
  }
  // Any code not listed above, zero included, gets strerror's text. Its language is the C
  // library's, so it may not be French.
  return std::strerror(error);
}

// No errno describes a pipe, device or socket found where a file was expected, so callers use this
// fixed text instead of SystemReason.
std::string NotARegularFileReason() { return "Ce n'est pas un fichier ordinaire (tube, périphérique ou socket)"; }
