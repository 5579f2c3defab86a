/*
 * Builds the messages that need a number or a name filled in and passes them to the base class.
 */
#include "platform/base/Errors.h"

namespace platform {

InOutError::InOutError(int code) : Error("I/O error " + std::to_string(code)), code_(code) {}

FileOpenError::FileOpenError(std::string_view fileName) : Error("Cannot open file " + std::string(fileName)) {}

InvalidGraphic InvalidGraphic::unknownExtension(std::string_view extension)
{
    // The dot is added here: "xyz" ends the message as (.xyz).
    return InvalidGraphic("Unknown picture file extension (." + std::string(extension) + ")");
}

WriteError::WriteError(std::string_view fileName) : Error("Unable to write to " + std::string(fileName)) {}

} // namespace platform
