/*
 * Runs the compiler stages in order: Read must come first, since the parser is built from the
 * lines and macros the preprocessor holds.
 */
#include "compile.h"

#include "assembler.h"
#include "lexer.h"
#include "parser.h"
#include "preprocessor.h"

namespace rc {

std::vector<win16::Resource> CompileScript(const std::filesystem::path& script,
                                           const FileReader& reader) {
    Preprocessor source(reader);
    source.Read(script);
    Parser parser(Tokenize(source.lines), source.macros, script.parent_path());
    return Assemble(parser.Run(), reader);
}

}  // namespace rc
