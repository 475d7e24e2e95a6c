not a module file
