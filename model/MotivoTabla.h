// The reason a failure of the table layer gives the user: a Spanish text from the
// language file for each kind of failure (the layer's own text is English and stays in
// logs and tests).
#pragma once

#include <string>

#include "platform/Dbf.h"

// The reason for a message box: the text of its kind of failure (keys SMotivoTabla...),
// or the status's own text when a higher layer wrote it for the user. Empty for a
// status that is no error.
std::string MotivoTabla(const plat::DbStatus& estado);
