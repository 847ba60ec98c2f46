// The library holds only the compiled translations (:/i18n/coinche_*.qm).
