#include "solution/Reasignacion.h"

void ReasignaSesion(int, std::string_view, std::string_view, std::string_view, std::string_view,
                    std::string_view, std::string_view) {}

void DisgregaSesion(int) {}
