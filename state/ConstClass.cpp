/*
 * Turns the optional configured save password into a plain string.
 */
#include "state/ConstClass.h"

#include "engine/storage/SaveFile.h"

std::string ConstClass::SaveFilePwd() { return engine::ConfiguredSavePassword().value_or(""); }
