/*
 * Moves the four strings, taken by value, into the record without checking them.
 */
#include "houseads/ZeRecurso.h"

#include <utility>

ZeRecurso::ZeRecurso(std::string id, std::string url, std::string tipo, std::string plataforma)
    : id(std::move(id)),
      url(std::move(url)),
      tipo(std::move(tipo)),
      plataforma(std::move(plataforma)) {}
