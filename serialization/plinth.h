// The Plinth serialization library in one include: packing routines, the
// three packers, the pack library, the errors and the document and file
// routines. Start with packing.h (how a type takes part) and documents.h
// (whole documents and files).
#pragma once

#include "serialization/builtin_types.h"
#include "serialization/documents.h"
#include "serialization/enum_convert.h"
#include "serialization/exml_errors.h"
#include "serialization/file_io.h"
#include "serialization/ipacker.h"
#include "serialization/pack_library.h"
#include "serialization/packable.h"
#include "serialization/packing.h"
#include "serialization/type_name.h"
#include "serialization/wrapper_bin.h"
#include "serialization/wrapper_bin_read.h"
#include "serialization/wrapper_bin_write.h"
#include "serialization/wrapper_xml.h"
#include "serialization/xml_text.h"
