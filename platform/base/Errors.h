#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

// The program's failures, each with the system's message text (UTF-8). Handlers
// never catch them; the guard (platform/widgets/Handler.h) shows them in the error box.
namespace platform {

class Error : public std::runtime_error {
public:
    explicit Error(const std::string& message) : std::runtime_error(message) {}
    // The class name that the "Application Error" box shows.
    virtual std::string_view kind() const noexcept { return "Exception"; }
};

// "Range check error": a value outside the range of the field it is given to.
class RangeError : public Error {
public:
    RangeError() : Error("Range check error") {}
    std::string_view kind() const noexcept override { return "ERangeError"; }
};

// A system error code, "I/O error %d" (21: a drive without a medium).
class InOutError : public Error {
public:
    explicit InOutError(int code);
    int code() const noexcept { return code_; }
    std::string_view kind() const noexcept override { return "EInOutError"; }

private:
    int code_;
};

// "Invalid filename" or "Invalid drive": a path that names nothing on its drive.
class PathError : public Error {
public:
    using Error::Error;
    static PathError invalidFileName() { return PathError("Invalid filename"); }
    static PathError invalidDrive() { return PathError("Invalid drive"); }
    std::string_view kind() const noexcept override { return "EInOutError"; }
};

// "Cannot open file %s".
class FileOpenError : public Error {
public:
    explicit FileOpenError(std::string_view fileName);
    std::string_view kind() const noexcept override { return "EFOpenError"; }
};

// A picture that cannot be shown: "Bitmap image is not valid", "Metafile is not
// valid", "Unknown picture file extension (.%s)".
class InvalidGraphic : public Error {
public:
    using Error::Error;
    static InvalidGraphic bitmapNotValid() { return InvalidGraphic("Bitmap image is not valid"); }
    static InvalidGraphic metafileNotValid() { return InvalidGraphic("Metafile is not valid"); }
    static InvalidGraphic iconNotValid() { return InvalidGraphic("Icon image is not valid"); }
    static InvalidGraphic unknownExtension(std::string_view extension);
    std::string_view kind() const noexcept override { return "EInvalidGraphic"; }
};

// "Unable to write to %s": a profile-file write that the system refused.
class WriteError : public Error {
public:
    explicit WriteError(std::string_view fileName);
    std::string_view kind() const noexcept override { return "EIniFileError"; }
};

} // namespace platform
