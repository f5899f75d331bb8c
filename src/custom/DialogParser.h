// A scene marker the parser's object carries; it holds nothing and does nothing.
#pragma once

class DialogParser {};
