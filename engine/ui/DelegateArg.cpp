/*
 * Supplies the error side of reading a bound argument: the name of the stored type and the
 * exception that reports a mismatch.
 */
#include "engine/ui/DelegateArg.h"

namespace engine::ui {

const char* DelegateArg::typeName() const {
    // The cases follow the order of the alternatives in Value, so the two must change together.
    switch (value_.index()) {
        case 0:
            return "int";
        case 1:
            return "float";
        case 2:
            return "bool";
        case 3:
            return "string";
        default:
            return "object";
    }
}

namespace delegate_detail {
void ThrowArgMismatch(const char* wanted, const char* got) {
    throw DelegateArgError(std::string("delegate argument: expected ") + wanted + ", got " + got);
}
}  // namespace delegate_detail

}  // namespace engine::ui
