// The player's save in the browser. The program keeps its save (an SQLite database) in its data
// folder, in memory; this page keeps that folder's files in IndexedDB (database "cookmatch",
// store "files", one record per file: {bytes, savedAt}) and writes them there after every commit
// of the store, so a reload or a closed tab loses nothing that was committed.
//
// One tab at a time keeps the save (a Web Lock, waited for as long as the desktop waits for a
// locked save): a second tab reads it but what it writes is not kept, and the page says so.
// IndexedDB is outside input: a record that is not a saved file, or whose name could reach outside
// the folder, is set aside under "<name>.damaged-<time>" (kept, never deleted) and the game starts
// as on a first run; a database file SQLite finds damaged is set aside by the program itself.
'use strict';

const CookSave = (() => {
  const kFolder = '/data/cookmatch/';
  const kDatabase = 'cookmatch';
  const kStore = 'files';
  const kLock = 'cookmatch-save';
  const kLockWaitMs = 3000;
  const kName = /^[A-Za-z0-9][A-Za-z0-9._-]{0,127}$/;

  function request(r) {
    return new Promise((resolve, reject) => {
      r.onsuccess = () => resolve(r.result);
      r.onerror = () => reject(r.error);
    });
  }

  function finished(transaction) {
    return new Promise((resolve, reject) => {
      transaction.oncomplete = () => resolve();
      transaction.onerror = () => reject(transaction.error);
      transaction.onabort = () => reject(transaction.error || new Error('the write was aborted'));
    });
  }

  function openDatabase() {
    const r = indexedDB.open(kDatabase, 1);
    r.onupgradeneeded = () => r.result.createObjectStore(kStore);
    return request(r);
  }

  // True once this tab holds the save's lock; false when another tab still holds it after the wait.
  function takeLock() {
    if (!navigator.locks) return Promise.resolve(true);
    return new Promise((resolve) => {
      const controller = new AbortController();
      const timer = setTimeout(() => controller.abort(), kLockWaitMs);
      navigator.locks
        .request(kLock, {signal: controller.signal}, () => {
          clearTimeout(timer);
          resolve(true);
          // Held for as long as the page lives.
          return new Promise(() => {});
        })
        .catch(() => resolve(false));
    });
  }

  function asBytes(value) {
    if (!value || typeof value !== 'object') return null;
    const bytes = value.bytes;
    if (bytes instanceof Uint8Array) return bytes;
    if (bytes instanceof ArrayBuffer) return new Uint8Array(bytes);
    return null;
  }

  function stamp() {
    return new Date().toISOString().replace(/[-:]/g, '').replace(/\..*/, '');
  }

  function same(a, b) {
    if (!a || a.length !== b.length) return false;
    for (let i = 0; i < a.length; ++i) if (a[i] !== b[i]) return false;
    return true;
  }

  // Opens the save: the lock, then every record. Resolves with what the page hands the program.
  async function open() {
    const kept = await takeLock();
    let database = null;
    const files = new Map();
    const warnings = [];
    try {
      database = await openDatabase();
      const reading = database.transaction(kStore, 'readonly').objectStore(kStore);
      const [keys, values] = await Promise.all([request(reading.getAllKeys()), request(reading.getAll())]);
      const damaged = [];
      keys.forEach((key, i) => {
        const bytes = asBytes(values[i]);
        const name = typeof key === 'string' ? key : String(key);
        if (bytes && kName.test(name)) files.set(name, bytes);
        else damaged.push({key, name, value: values[i], why: bytes ? 'its name is not a file name' : 'it is not a saved file'});
      });
      if (damaged.length > 0 && kept) {
        const transaction = database.transaction(kStore, 'readwrite', {durability: 'strict'});
        const store = transaction.objectStore(kStore);
        for (const entry of damaged) {
          const aside = `${entry.name.replace(/[^A-Za-z0-9._-]/g, '_').slice(0, 64)}.damaged-${stamp()}`;
          store.put(entry.value, aside);
          store.delete(entry.key);
          warnings.push(`IndexedDB ${kDatabase}/${kStore} "${entry.name}": ${entry.why}; kept as "${aside}", starting with defaults`);
        }
        await finished(transaction);
      } else {
        for (const entry of damaged) warnings.push(`IndexedDB ${kDatabase}/${kStore} "${entry.name}": ${entry.why}; not read`);
      }
    } catch (error) {
      warnings.push(`IndexedDB cannot be used (${error && error.message}); progress is not kept in this tab`);
      database = null;
    }
    warnings.forEach((line) => console.warn(line));
    const reason = !kept ? 'the game is open in another tab of this browser'
                 : database === null ? 'this browser does not let the page keep data' : '';
    return new Session(database, reason, files);
  }

  class Session {
    constructor(database, reason, files) {
      this.database = database;
      // Why what this tab writes is not kept ('' when it is).
      this.reason = reason;
      this.kept = reason === '';
      this.files = files;
      this.saved = new Map(files);
      this.writing = null;
      this.again = false;
      this.failed = false;
      this.folder = kFolder;
    }

    // Puts the kept files into the program's folder (before main() runs).
    restore(FS) {
      FS.mkdirTree(kFolder);
      for (const [name, bytes] of this.files) FS.writeFile(kFolder + name, bytes);
      this.FS = FS;
    }

    // Writes the folder's changed files in one transaction; a call while one is under way is
    // folded into another one after it.
    persist() {
      if (!this.kept || !this.FS) return Promise.resolve();
      if (this.writing) {
        this.again = true;
        return this.writing;
      }
      const changed = [];
      for (const name of this.FS.readdir(kFolder)) {
        if (!kName.test(name)) continue;
        const stat = this.FS.stat(kFolder + name);
        if (!this.FS.isFile(stat.mode)) continue;
        const bytes = this.FS.readFile(kFolder + name);
        if (!same(this.saved.get(name), bytes)) changed.push([name, bytes]);
      }
      if (changed.length === 0) return Promise.resolve();
      const transaction = this.database.transaction(kStore, 'readwrite', {durability: 'strict'});
      const store = transaction.objectStore(kStore);
      const savedAt = Date.now();
      for (const [name, bytes] of changed) store.put({bytes, savedAt}, name);
      this.writing = finished(transaction).then(
        () => {
          for (const [name, bytes] of changed) this.saved.set(name, bytes);
          if (this.failed) console.info('IndexedDB: the save is written again');
          this.failed = false;
        },
        (error) => {
          if (!this.failed)
            console.warn(`IndexedDB: the save could not be written (${error && error.message}); it is tried again at the next commit`);
          this.failed = true;
        }).then(() => {
        this.writing = null;
        if (this.again) {
          this.again = false;
          return this.persist();
        }
      });
      return this.writing;
    }

    // Resolves once nothing is waiting to be written (the tests wait for it before a reload).
    async idle() {
      while (this.writing) await this.writing;
    }
  }

  return {open, folder: kFolder};
})();
