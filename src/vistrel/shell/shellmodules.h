// Copyright (c) Vistrel developers
#pragma once

class ModuleFactory;

/// Registers the module windows that the shell itself holds: the pages of the outside services
/// and the station documents, and the Options dialog.
void registerShellModules(ModuleFactory &factory);
