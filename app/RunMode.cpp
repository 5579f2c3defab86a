#include "app/RunMode.h"

RunMode selectRunMode(const std::vector<std::string>& arguments)
{
    if (arguments.empty())
        return RunMode::Saver;
    const std::string& first = arguments.front();
    return first == "/c" || first == "/C" ? RunMode::Setup : RunMode::Saver;
}
