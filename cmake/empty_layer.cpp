// Added to every layer library so that a layer whose folder holds no source
// yet is still a valid static library.
