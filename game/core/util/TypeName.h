#pragma once

#include <string>
#include <typeinfo>

namespace Library::Extensions {

// The full name of a type with "." between namespaces ("Orvel.GameUtils.Thing").
std::string FullTypeName(const std::type_info& type);

}  // namespace Library::Extensions
